#pragma once

// Lines of key=value, the form of the saved state. Keys are compared without
// letter case and the first matching line wins; the value is everything after
// the first "=" (it may itself contain "=").
//
// The lines are kept as the saved state's own Windows-1251 bytes, in one buffer: parsing
// the host's bytes copies them once, rendering them back is a concatenation, and only the
// values a caller reads or writes are converted to or from UTF-8. Keys and values given as
// UTF-8 text hold the characters of that code page (others become "?", as they are saved).
//
// Keys are found through an index of each key's first line (open addressing over the
// case-folded hash of the key), so a look-up or a change costs the same however many
// lines the text holds, and parsing allocates nothing per line. A look-up first tries the
// line after the one found last, so reading keys in their written order skips the hashing.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/TextLines.h"

namespace pt {

class KeyValueText {
public:
  // Splits at CR LF, lone CR and lone LF; a zero byte ends the text.
  static KeyValueText Parse(std::string_view utf8);
  static KeyValueText ParseAnsi(std::string_view ansi);
  // For a reader that wants some lines for itself: take(key, value) -> bool sees every line
  // that has a key, in order, as views into `ansi`, and a line it takes is left out of the
  // text (and costs no index entry). It must take every spelling of a key alike, or none. A
  // template, so that a reader called for every line of a long text costs no indirect call.
  template <class Take> static KeyValueText ParseAnsi(std::string_view ansi, Take&& take);

  // The value of the first line with that key; nullopt when no line has it.
  std::optional<std::string> Get(std::string_view key) const;
  // The value, or empty when the key is missing.
  std::string Value(std::string_view key) const;
  // The value's Windows-1251 bytes as stored, valid until the next change.
  std::optional<std::string_view> GetAnsi(std::string_view key) const;
  bool Has(std::string_view key) const;

  // Replaces the first line with that key in place or appends one; an empty
  // value removes that line (an empty value and a missing key read the same).
  void Set(std::string_view key, std::string_view value);
  // The same with the value's Windows-1251 bytes, stored as they are.
  void SetAnsi(std::string_view key, std::string_view ansiValue);
  // Appends "key=value" without looking for an earlier line.
  void Append(std::string_view key, std::string_view value);
  // Appends whole lines of Windows-1251 bytes, each followed by CR LF, as they stand and
  // outside the index: look-ups do not see their keys, and the caller vouches that no other
  // line has one of them. For a long block rendered once and saved many times: it is shared,
  // not copied, and rendering copies it once. Its owner may append to it later: this text
  // keeps the lines it was given.
  void AppendLines(std::shared_ptr<const std::string> ansiLines);

  // The number of different keys, and each one's first line as its key and its value's
  // Windows-1251 bytes, in line order: for a reader that wants the keys of some form
  // without looking each one up. Lines given to AppendLines are not among them.
  std::size_t KeyCount() const { return indexed_; }
  template <class Each> void ForEachKey(Each&& each) const {
    for (const Line& line : lines_)
      if (line.first)
        each(Key(line), ValueOf(line));
  }

  // Room for about that many bytes and lines, so that writing them grows nothing.
  void Reserve(std::size_t bytes, std::size_t lines);

  // Every line followed by CR LF.
  std::string Render() const;
  std::string RenderAnsi() const;
  // RenderAnsi's length, and its bytes written to `out`, which has room for that many.
  std::size_t RenderedAnsiSize() const;
  void RenderAnsiTo(char* out) const;

private:
  static constexpr uint32_t kNoKey = UINT32_MAX;

  // A line of bytes_: [start, start + length), the key its first keyLength bytes.
  struct Line {
    uint32_t start = 0;
    uint32_t length = 0;
    uint32_t keyLength = kNoKey; // the length of the part before "=", kNoKey without "="
    bool removed = false;
    bool first = false;  // the first live line with its key: the one the index holds
    bool shared = false; // a block of shared_[start], not of bytes_
    uint64_t hash = 0;   // of the key, letter case folded
  };

  std::string_view Text(const Line& line) const {
    if (line.shared)
      return std::string_view(*shared_[line.start]).substr(0, line.length);
    return std::string_view(bytes_).substr(line.start, line.length);
  }
  std::string_view Key(const Line& line) const { return Text(line).substr(0, line.keyLength); }
  std::string_view ValueOf(const Line& line) const { return Text(line).substr(line.keyLength + 1); }

  // The position of the first "=" in the line, or npos: eight bytes at a time.
  static std::size_t FindEquals(std::string_view line) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    std::size_t pos = 0;
    for (; pos + 8 <= line.size(); pos += 8) {
      uint64_t word = 0;
      std::memcpy(&word, line.data() + pos, sizeof word);
      const uint64_t other = word ^ (kOnes * '=');
      const uint64_t equals = (other - kOnes) & ~other & kHighBits; // lowest flag is exact
      if (equals != 0)
        return pos + static_cast<std::size_t>(std::countr_zero(equals) / 8);
    }
    for (; pos < line.size(); ++pos)
      if (line[pos] == '=')
        return pos;
    return std::string_view::npos;
  }
  // The line [start, start + length) of bytes_, its key found; MakeLine also hashes it.
  Line SplitLine(std::size_t start, std::size_t length) const {
    Line line{static_cast<uint32_t>(start), static_cast<uint32_t>(length)};
    const std::size_t eq = FindEquals(Text(line));
    if (eq != std::string_view::npos)
      line.keyLength = static_cast<uint32_t>(eq);
    return line;
  }
  Line MakeLine(std::size_t start, std::size_t length) const;
  // Appends "key=value" to bytes_, the value put in by `append` (converting or not); its line.
  using AppendValue = void (*)(std::string& out, std::string_view value);
  Line WriteLine(std::string_view ansiKey, std::string_view value, AppendValue append);
  // The same without the key's hash and length, as AppendNew knows them.
  Line WriteBytes(std::string_view ansiKey, std::string_view value, AppendValue append);
  // Whether a CR LF follows the line where it is stored.
  bool HasBreakAfter(const Line& line) const;
  void Put(std::string_view key, std::string_view value, AppendValue append);
  // The slot that holds the first line with that key, or the empty slot where it would go.
  std::size_t Probe(std::string_view ansiKey, uint64_t hash) const;
  // Index of the first live line with that key, or none.
  std::optional<std::size_t> Find(std::string_view key) const;
  // The same for the key's Windows-1251 bytes, with what the index search found on the way:
  // a new key's line then goes into its slot without a second hash and probe.
  struct Lookup {
    std::optional<std::size_t> index;
    bool probed = false; // hash and slot hold the key's hash and its slot
    uint64_t hash = 0;
    std::size_t slot = 0;
  };
  Lookup Look(std::string_view ansiKey) const;
  // Appends the line "key=value" for a key no line has.
  void AppendNew(std::string_view ansiKey, std::string_view value, AppendValue append, const Lookup& missed);
  void AddLine(const Line& line);
  // Parsing: keeps the text's bytes up to a zero byte and makes room for its lines; each line
  // not taken goes in with its key's hash; the index is built once at the end.
  std::string_view StartParse(std::string_view ansi);
  void AddParsedLine(Line line);
  void BuildIndex();
  // Enters line `index` into the index unless an earlier line has its key.
  void Index(std::size_t index);
  void Grow();
  void Remove(std::size_t index);

  std::string bytes_;
  std::vector<Line> lines_;
  std::vector<std::shared_ptr<const std::string>> shared_;
  // Open addressing: 0 is an empty slot, otherwise the line's index plus one.
  std::vector<uint32_t> slots_;
  std::size_t indexed_ = 0;
  // The line after the last one found: keys are mostly read in the order they were written,
  // and a line that has the key and is its first needs no hash. Only a guess; never shared
  // between threads, as the text itself is not.
  mutable std::size_t nextGuess_ = 0;
};

template <class Take> KeyValueText KeyValueText::ParseAnsi(std::string_view ansi, Take&& take) {
  KeyValueText result;
  const std::string_view text = result.StartParse(ansi);
  ForEachLine(text, [&](std::size_t start, std::size_t end) {
    const Line line = result.SplitLine(start, end - start);
    if (line.keyLength != kNoKey &&
        take(ansi.substr(start, line.keyLength),
             ansi.substr(start + line.keyLength + 1, end - start - line.keyLength - 1)))
      return;
    result.AddParsedLine(line);
  });
  result.BuildIndex();
  return result;
}

} // namespace pt
