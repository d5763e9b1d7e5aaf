/*
 * Shows a printed order as read-only text and writes the same text to a PDF. The constructor keeps
 * the text in text_, and both the screen page and the PDF go through LayOutPage, so they share
 * font and content. The save button leads to AskAndSave, which picks the path, calls SaveAsPdf and
 * reports a failure.
 */
#include "workstation/PrintPreview.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pthost {

void LayOutPage(QTextDocument& document, const QString& text) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(10);
  document.setDefaultFont(font);
  document.setPlainText(text);
}

PrintPreview::PrintPreview(const PrintedOrder& printed, const QString& title, QWidget* parent)
    : QDialog(parent), text_(QString::fromStdString(printed.text)) {
  setObjectName("PrintPreview");
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  auto* page = new QTextEdit(this);
  page->setObjectName("edPage");
  page->setReadOnly(true);
  LayOutPage(*page->document(), text_);
  page->setMinimumSize(560, 320);
  layout->addWidget(page);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* save = buttons->addButton(QStringLiteral("Save as PDF"), QDialogButtonBox::ActionRole);
  save->setObjectName("btnSavePdf");
  connect(save, &QPushButton::clicked, this, [this] { AskAndSave(); });
  // The Close button has the reject role, so it arrives here as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

bool PrintPreview::SaveAsPdf(const QString& path) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setTitle(windowTitle());
  // A fresh document is laid out for paper, which keeps the on-screen one untouched by the
  // printer's page size.
  QTextDocument document;
  LayOutPage(document, text_);
  document.print(&writer);
  // Success is judged by the file on disk; QFileInfo gives size 0 for a file that does not exist.
  return QFileInfo(path).size() > 0;
}

void PrintPreview::AskAndSave() {
  QFileDialog dialog(this, QStringLiteral("Save as PDF"), QString(), QStringLiteral("PDF (*.pdf)"));
  dialog.setObjectName("SavePdfDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets one: order becomes order.pdf.
  dialog.setDefaultSuffix("pdf");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  const QString path = dialog.selectedFiles().front();
  if (!SaveAsPdf(path))
    QMessageBox::warning(this, windowTitle(), QStringLiteral("Файл не записан: ") + path);
}

} // namespace pthost
