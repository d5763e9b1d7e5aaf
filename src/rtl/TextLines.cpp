/*
 * Collects the ranges that ForEachLine reports into a vector, for callers that want a plain loop.
 */
#include "rtl/TextLines.h"

namespace pt {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text,
              [&](std::size_t start, std::size_t end) { lines.push_back(text.substr(start, end - start)); });
  return lines;
}

} // namespace pt
