/*
 * Scans a template from left to right, copying plain text and replacing each macro with what the
 * callback returns. ReadMacro cuts out one macro as views into the template, so they are valid
 * only as long as the template text. Returned values are not scanned again.
 */
#include "order/AccountInfoMacros.h"

namespace pt {
namespace {

bool IsLatinLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsNameChar(char c) { return IsLatinLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// The macro starting at the "%" at `start`, and the position after it.
tInfoMacro ReadMacro(std::string_view text, std::size_t start, std::size_t& end) {
  std::size_t pos = start + 1;
  if (pos < text.size() && IsLatinLetter(text[pos]))
    while (pos < text.size() && IsNameChar(text[pos]))
      ++pos;
  tInfoMacro macro{text.substr(start + 1, pos - start - 1), {}};
  if (pos < text.size() && text[pos] == '[') {
    // Without a "]" the format takes the rest of the text: "%A[0.0" gives name "A" and format
    // "0.0".
    const std::size_t close = text.find(']', pos + 1);
    const std::size_t formatEnd = close == std::string_view::npos ? text.size() : close;
    macro.format = text.substr(pos + 1, formatEnd - pos - 1);
    pos = close == std::string_view::npos ? text.size() : close + 1;
  }
  end = pos;
  return macro;
}

} // namespace

std::string ExpandInfoMacros(std::string_view infoTemplate, const tInfoMacroValue& valueOf) {
  std::string result;
  std::size_t pos = 0;
  while (pos < infoTemplate.size()) {
    const std::size_t percent = infoTemplate.find('%', pos);
    result.append(infoTemplate.substr(pos, percent - pos));
    if (percent == std::string_view::npos)
      break;
    // ReadMacro moves pos past at least the "%", so the loop always advances.
    result += valueOf(ReadMacro(infoTemplate, percent, pos));
  }
  return result;
}

} // namespace pt
