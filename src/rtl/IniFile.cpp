/*
 * Reads and edits INI text as a list of lines, keeping nothing but the path between calls. A read
 * loads the whole file, splits it, finds the section's body, then looks for the key inside that
 * range. A write runs the same search on the same bytes, replaces one line or adds what is
 * missing, and stores the whole text again. The free functions do this on bytes in memory; the
 * class adds the file access.
 */
#include "rtl/IniFile.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "rtl/Codec.h"
#include "rtl/Convert.h"
#include "rtl/TextLines.h"

namespace pt {
namespace {

std::vector<std::string> LinesOf(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(bytes))
    lines.emplace_back(line);
  return lines;
}

// The file's bytes; an absent file has none.
std::string ReadBytes(const std::filesystem::path& path) {
  // A file that exists but cannot be opened also reads as empty, so its keys count as missing.
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return {};
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  // Binary mode keeps the CR LF pairs as given, and truncation leaves no tail of a longer old
  // text.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing first makes a failed write, such as on a full disk, show in the stream state tested
  // below; the destructor would not report it.
  out.flush();
  if (!out)
    throw std::runtime_error("Unable to write to " + path.string());
}

// The section name of a "[name]" line (UTF-8, trimmed), or nullopt.
std::optional<std::string> SectionName(std::string_view line) {
  const std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[')
    return std::nullopt;
  const std::size_t close = trimmed.find(']');
  // Without a "]" the name runs to the end of the line, and text after a "]" is ignored: "[Main"
  // and "[Main] x" both give "Main".
  const std::size_t end = close == std::string::npos ? trimmed.size() : close;
  return Trim(FromAnsi(std::string_view(trimmed).substr(1, end - 1)));
}

struct KeyLine {
  std::string key;   // UTF-8, trimmed
  std::string value; // UTF-8, trimmed, one pair of surrounding quotes removed
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  // The first "=" splits the line, so "a=b=c" has the key "a" and the value "b=c".
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos)
    return std::nullopt;
  KeyLine parsed{Trim(FromAnsi(line.substr(0, eq))), Trim(FromAnsi(line.substr(eq + 1)))};
  std::string& v = parsed.value;
  // The size test stops a lone quote from counting as both ends. Quotes go after trimming, so
  // spaces inside them survive.
  const bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
  if (quoted)
    v = v.substr(1, v.size() - 2);
  return parsed;
}

// Line range [first, end) of the body of the first section with that name.
struct SectionRange {
  std::size_t first = 0;
  std::size_t end = 0;
};

std::optional<SectionRange> FindSection(const std::vector<std::string>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i]);
    if (!name || !AnsiSameText(*name, section))
      continue;
    // The body ends at the next section header or the end of the text; a section without lines
    // gives first == end.
    SectionRange range{i + 1, i + 1};
    while (range.end < lines.size() && !SectionName(lines[range.end]))
      ++range.end;
    return range;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<std::string>& lines, const SectionRange& range,
                                   std::string_view key) {
  for (std::size_t i = range.first; i < range.end; ++i) {
    const auto parsed = ParseKeyLine(lines[i]);
    if (parsed && AnsiSameText(parsed->key, key))
      return i;
  }
  return std::nullopt;
}

std::optional<std::string> Lookup(const std::vector<std::string>& lines, std::string_view section,
                                  std::string_view key) {
  const auto range = FindSection(lines, section);
  if (!range)
    return std::nullopt;
  const auto index = FindKey(lines, *range, key);
  if (!index)
    return std::nullopt;
  // FindKey returns just lines that parse, so the result can be dereferenced unchecked.
  return ParseKeyLine(lines[*index])->value;
}

// One "key=value" line in file bytes.
std::string KeyValueLine(std::string_view key, std::string_view value) {
  std::string line = ToAnsi(key);
  line += '=';
  line += ToAnsi(value);
  return line;
}

std::string SectionLine(std::string_view section) {
  std::string line = "[";
  line += ToAnsi(section);
  line += ']';
  return line;
}

// Parses unsigned so that all 32 bits are usable: "FFFFFFFF" gives -1, while a ninth significant
// digit or any stray character gives none.
std::optional<int32_t> ParseHex(std::string_view digits) {
  uint32_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value, 16);
  if (digits.empty() || ec != std::errc() || ptr != end)
    return std::nullopt;
  return static_cast<int32_t>(value);
}

} // namespace

std::optional<std::string> IniValue(std::string_view bytes, std::string_view section, std::string_view key) {
  return Lookup(LinesOf(bytes), section, key);
}

std::string IniWithValue(std::string_view bytes, std::string_view section, std::string_view key,
                         std::string_view value) {
  std::vector<std::string> lines = LinesOf(bytes);
  const auto range = FindSection(lines, section);
  // A missing file reads as no bytes and so lands here too, which is how writing creates it.
  if (!range) {
    lines.push_back(SectionLine(section));
    lines.push_back(KeyValueLine(key, value));
  } else if (const auto index = FindKey(lines, *range, key)) {
    // Keep the key as the file spells it.
    lines[*index] = KeyValueLine(ParseKeyLine(lines[*index])->key, value);
  } else {
    // Steps back over blank lines so the new key joins the others and the gap before the next
    // section stays below it. With the body "a=1" and one blank line, the key goes between them.
    std::size_t at = range->end;
    while (at > range->first && Trim(lines[at - 1]).empty())
      --at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), KeyValueLine(key, value));
  }
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  return IniValue(ReadBytes(path_), section, key).value_or(std::string(fallback));
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
  const std::string text = ReadString(section, key, "");
  // A bare "0x" fails the size test and goes to the decimal parser; "0x1F" gives 31.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return ParseHex(std::string_view(text).substr(2)).value_or(fallback);
  return StrToIntDef(text, fallback);
}

bool IniFile::SectionExists(std::string_view section) const {
  return FindSection(LinesOf(ReadBytes(path_)), section).has_value();
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return IniValue(ReadBytes(path_), section, key).has_value();
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // The old bytes are read and the new text is complete before WriteBytes truncates the file.
  WriteBytes(path_, IniWithValue(ReadBytes(path_), section, key, value));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, IntToStr(value));
}

} // namespace pt
