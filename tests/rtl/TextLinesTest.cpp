#include "rtl/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pt {
namespace {

// The lines as a plain scan finds them, one byte at a time.
std::vector<std::string> ScannedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
      ++end;
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
      ++start;
  }
  return lines;
}

// The breaks are found 64 bytes at a time: lines and CR LF pairs that cross such a block,
// and texts that end at one, must split as a plain scan splits them.
TEST(TextLinesTest, LinesAcrossBlocksSplitAsAPlainScanFinds) {
  const std::string line63(63, 'a');
  const std::string line64(64, 'b');
  const std::string texts[] = {
      "",
      "no break",
      "a\r\nb\rc\nd\r\n",
      "\r\n\r\n\n\r",
      line63 + "\r\n" + "after", // CR the last byte of a block, LF the first of the next
      line64 + "\n" + line64,    // a break as the first byte of the second block
      line64,                    // a text of exactly one block
      line63 + "\r",             // a lone CR ending the block and the text
      line64 + line64 + line63 + "\r\n" + "Строка=значение\r\n" + line64,
      std::string("nul\0inside\r\nnext", 17),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    std::vector<std::string> split;
    for (const std::string_view line : SplitLines(text))
      split.emplace_back(line);
    EXPECT_EQ(split, ScannedLines(text));
  }
}

} // namespace
} // namespace pt
