// The packed history of a saved blank: any list of lines unpacks or is refused as damaged,
// and what it unpacks to packs to lines that unpack to the same history again. Entries of
// one second whose texts differ only in letter case may swap places: the history inserts
// before an equal line, as the toolkit's sorted list does, so only their order may change.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "blank/BlankHistory.h"
#include "rtl/Codec.h"

namespace {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.emplace_back(text.substr(start, end - start));
  lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> Lines(const pt::tBlankHistory& history) {
  std::vector<std::string> lines;
  for (int i = 0; i < history.Count(); ++i) lines.push_back(history.Line(i));
  return lines;
}

// Same lines, each place holding a line equal ignoring case.
bool SameHistory(const pt::tBlankHistory& a, const pt::tBlankHistory& b) {
  std::vector<std::string> left = Lines(a);
  std::vector<std::string> right = Lines(b);
  if (left.size() != right.size()) return false;
  for (size_t i = 0; i < left.size(); ++i)
    if (!pt::AnsiSameText(left[i], right[i])) return false;
  std::sort(left.begin(), left.end());
  std::sort(right.begin(), right.end());
  return left == right;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text = pt::FromAnsi(std::string_view(reinterpret_cast<const char*>(bytes), size));
  pt::tBlankHistory history;
  try {
    history.Unpack(SplitLines(text));
  } catch (const pt::tHistoryError&) {
    return 0;
  }
  std::vector<std::string> packed;
  history.Pack(packed);
  pt::tBlankHistory reread;
  reread.Unpack(packed);
  if (!SameHistory(reread, history)) {
    std::fprintf(stderr, "packed history does not read back as written\n");
    std::abort();
  }
  return 0;
}
