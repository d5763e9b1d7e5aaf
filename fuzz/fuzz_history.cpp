// The packed history of a saved blank: any list of lines unpacks or is refused as damaged,
// and what it unpacks to packs to lines that unpack to the same history again.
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
  std::vector<std::string> repacked;
  reread.Pack(repacked);
  if (repacked != packed || reread.Count() != history.Count()) {
    std::fprintf(stderr, "packed history does not read back as written\n");
    std::abort();
  }
  return 0;
}
