#pragma once

// Splitting text into lines the way the toolkit reads it: at CR LF, lone CR and lone LF; a
// final line break adds no empty line.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pt {

// The views point into text.
std::vector<std::string_view> SplitLines(std::string_view text);

namespace detail {

// Bit i set where text[from + i] is CR or LF, for the up to 64 bytes from `from`.
inline uint64_t LineBreakBits(std::string_view text, std::size_t from) {
  const std::size_t count = text.size() - from < 64 ? text.size() - from : 64;
  uint64_t bits = 0;
#if defined(__SSE2__)
  if (count == 64) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (int part = 0; part < 4; ++part) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from + 16 * part));
      const auto found = static_cast<uint32_t>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
      bits |= uint64_t{found} << (16 * part);
    }
    return bits;
  }
#endif
  for (std::size_t i = 0; i < count; ++i)
    if (text[from + i] == '\r' || text[from + i] == '\n')
      bits |= uint64_t{1} << i;
  return bits;
}

} // namespace detail

// Calls line(start, end) for each line [start, end) of the text, in order. The breaks are
// found for 64 bytes at once, so a text of many short lines, such as a saved state, costs no
// search per line.
template <class Line> void ForEachLine(std::string_view text, Line&& line) {
  std::size_t start = 0;
  for (std::size_t block = 0; block < text.size(); block += 64) {
    for (uint64_t bits = detail::LineBreakBits(text, block); bits != 0; bits &= bits - 1) {
      const std::size_t end = block + static_cast<std::size_t>(std::countr_zero(bits));
      if (end < start)
        continue; // the LF of a CR LF
      line(start, end);
      start = end + 1;
      if (text[end] == '\r' && start < text.size() && text[start] == '\n')
        ++start;
    }
  }
  if (start < text.size())
    line(start, text.size());
}

} // namespace pt
