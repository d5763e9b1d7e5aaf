#pragma once

// Texts between the form's controls (QString) and the blank (UTF-8).

#include <QString>
#include <string>
#include <string_view>

class QListWidget;
class QPlainTextEdit;

namespace pt {

inline QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string Utf8(const QString& text) { return text.toStdString(); }

// The memo's lines with CR LF breaks, as the blank's notes are kept.
std::string MemoText(const QPlainTextEdit& memo);
// The memo's lines from a text with CR LF breaks.
QString MemoLines(std::string_view text);
// The items of a list box as one comma list.
std::string ListCommaText(const QListWidget& list);

} // namespace pt
