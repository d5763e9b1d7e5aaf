/*
 * Shows a printed order as read-only text and saves it as an A4 PDF on request. The screen page
 * and the PDF are separate documents, but both go through LayOutPage with the same text_, so font
 * and content agree. AskAndSave runs the file dialog, hands the path to SaveAsPdf, and records it
 * in savedTo_ only after success.
 */
#include "workstation/PrintPreview.h"

#include "workstation/KeyboardFocus.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QStandardPaths>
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
    : QDialog(parent), text_(QString::fromStdString(printed.text)), fileName_(PdfFileName(printed)) {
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
  QPushButton* save = buttons->addButton(QStringLiteral("Сохранить в &PDF"), QDialogButtonBox::ActionRole);
  save->setObjectName("btnSavePdf");
  connect(save, &QPushButton::clicked, this, [this] { AskAndSave(); });
  // Close has the reject role in a button box, so it arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

bool PrintPreview::SaveAsPdf(const QString& path) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setTitle(windowTitle());
  QTextDocument document;
  LayOutPage(document, text_);
  document.print(&writer);
  return QFileInfo(path).size() > 0;
}

// The first non-empty NORDER value wins and is trimmed, so " 1001" gives "order_1001.pdf". Without
// one the name is "order.pdf".
QString PdfFileName(const PrintedOrder& printed) {
  for (const auto& [macro, value] : printed.macros)
    if (macro == "NORDER" && !value.empty())
      return QStringLiteral("order_%1.pdf").arg(QString::fromStdString(value).trimmed());
  return QStringLiteral("order.pdf");
}

void PrintPreview::AskAndSave() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QDir().mkpath(folder);
  QFileDialog dialog(this, QStringLiteral("Сохранить в PDF"), QDir(folder).filePath(fileName_),
                     QStringLiteral("PDF (*.pdf)"));
  dialog.setObjectName("SavePdfDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Added when the operator types a name without a suffix: "order" becomes "order.pdf".
  dialog.setDefaultSuffix("pdf");
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  // Without a window manager the keyboard would stay with the closed dialog's window.
  GiveKeyboard(this);
  if (!chosen)
    return;
  const QString path = dialog.selectedFiles().front();
  if (!SaveAsPdf(path)) {
    QMessageBox::warning(this, QStringLiteral("pt-host"), QStringLiteral("Файл не записан: ") + path);
    return;
  }
  savedTo_ = path;
  // On the heap because open() returns at once and the box outlives this call; WA_DeleteOnClose
  // frees it.
  auto* saved = new QMessageBox(
      QMessageBox::Information, QStringLiteral("pt-host"),
      QStringLiteral("Заказ сохранён в файл %1").arg(QDir::toNativeSeparators(path)), QMessageBox::Ok, this);
  saved->setObjectName("SavedPdfBox");
  saved->setAttribute(Qt::WA_DeleteOnClose);
  connect(saved, &QDialog::finished, this, [this] { GiveKeyboard(this); });
  saved->open();
  // Must follow open(): GiveKeyboard sets the X11 focus directly only on a visible window.
  GiveKeyboard(saved);
}

} // namespace pthost
