#include "rtl/TextLines.h"

namespace pt {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t br = LineEnd(text, start);
    if (br == text.size()) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, br - start));
    start = br + 1;
    if (text[br] == '\r' && start < text.size() && text[start] == '\n')
      ++start;
  }
  return lines;
}

} // namespace pt
