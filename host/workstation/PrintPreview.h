#pragma once
// The print preview of an order: the form's template filled with the blank's macro values,
// as it goes to paper, with "Сохранить в PDF" (proposed as order_<number>.pdf in the
// user's documents folder).

#include <QDialog>

#include "core/desk/Printing.h"

class QTextDocument;

namespace pthost {

class PrintPreview : public QDialog {
public:
  PrintPreview(const PrintedOrder& printed, const QString& title, QWidget* parent = nullptr);

  // Writes the page as a PDF file; false when the file cannot be written.
  bool SaveAsPdf(const QString& path);
  [[nodiscard]] QString Text() const { return text_; }
  // Where the operator's last "save as PDF" went (empty: not saved).
  [[nodiscard]] QString SavedTo() const { return savedTo_; }

private:
  void AskAndSave();

  QString text_;
  QString fileName_;
  QString savedTo_;
};

// "order_1001.pdf": the name a print's PDF is proposed under.
QString PdfFileName(const PrintedOrder& printed);

// The page of a print: the text in a fixed-pitch font.
void LayOutPage(QTextDocument& document, const QString& text);

} // namespace pthost
