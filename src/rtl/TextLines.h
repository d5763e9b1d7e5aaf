#pragma once

// Splitting text into lines the way the toolkit reads it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace pt {

// Lines split at CR LF, lone CR and lone LF; a final line break adds no empty
// line. The views point into text.
std::vector<std::string_view> SplitLines(std::string_view text);
// The end of the line starting at `start`: its first CR or LF, or the end of the text.
// Eight bytes at a time while none of them is below 0x0E (CR is 0x0D, LF 0x0A); inline, as
// parsing a saved state calls it for every line.
inline std::size_t LineEnd(std::string_view text, std::size_t start) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  std::size_t end = start;
  for (; end + 8 <= text.size(); end += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + end, sizeof word);
    const uint64_t below = (word - kOnes * 0x0E) & ~word & kHighBits;
    if (below != 0) {
      end += static_cast<std::size_t>(std::countr_zero(below) / 8); // the first such byte
      break;
    }
  }
  while (end < text.size() && text[end] != '\r' && text[end] != '\n')
    ++end;
  return end;
}

} // namespace pt
