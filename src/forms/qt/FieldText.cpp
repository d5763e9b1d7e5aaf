/*
 * Converts control contents to and from UTF-8, translating line breaks on the way.
 */
#include "forms/qt/FieldText.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <vector>

#include "order/CommaList.h"

namespace pt {

std::string MemoText(const QPlainTextEdit& memo) {
  std::string withBreaks;
  // Going byte by byte is sound: no multi-byte UTF-8 character contains the line feed byte.
  for (char c : Utf8(memo.toPlainText())) {
    if (c == '\n') {
      withBreaks += '\r';
    }
    withBreaks += c;
  }
  return withBreaks;
}

QString MemoLines(std::string_view text) {
  QString lines = Text(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

// An empty list box passes no items to CommaTextOf.
std::string ListCommaText(const QListWidget& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.count(); ++i) {
    items.push_back(Utf8(list.item(i)->text()));
  }
  return CommaTextOf(items);
}

} // namespace pt
