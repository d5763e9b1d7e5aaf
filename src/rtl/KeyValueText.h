#pragma once

// Lines of key=value, the form of the saved state. Keys are compared without
// letter case and the first matching line wins; the value is everything after
// the first "=" (it may itself contain "=").
//
// Keys are found through an index of each key's first line (open addressing over the
// case-folded hash of the key), so a look-up or a change costs the same however many
// lines the text holds, and parsing allocates nothing per line beyond the line itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

class KeyValueText {
public:
  // Splits at CR LF, lone CR and lone LF; a zero byte ends the text.
  static KeyValueText Parse(std::string_view text);

  // The value of the first line with that key; nullopt when no line has it.
  std::optional<std::string> Get(std::string_view key) const;
  // The value, or empty when the key is missing.
  std::string Value(std::string_view key) const;
  bool Has(std::string_view key) const;

  // Replaces the first line with that key in place or appends one; an empty
  // value removes that line (an empty value and a missing key read the same).
  void Set(std::string_view key, std::string_view value);
  // Appends "key=value" without looking for an earlier line.
  void Append(std::string_view key, std::string_view value);

  // Every line followed by CR LF.
  std::string Render() const;

private:
  static constexpr uint32_t kNoKey = UINT32_MAX;

  struct Line {
    std::string text;
    uint32_t keyLength = kNoKey; // the length of the part before "=", kNoKey without "="
    uint64_t hash = 0;           // of the key, letter case folded
    bool removed = false;

    std::string_view Key() const { return std::string_view(text).substr(0, keyLength); }
  };

  static Line MakeLine(std::string text);
  // The slot that holds the first line with that key, or the empty slot where it would go.
  std::size_t Probe(std::string_view key, uint64_t hash) const;
  // Index of the first live line with that key, or none.
  std::optional<std::size_t> Find(std::string_view key) const;
  void AddLine(Line line);
  // Enters line `index` into the index unless an earlier line has its key.
  void Index(std::size_t index);
  void Grow();

  std::vector<Line> lines_;
  // Open addressing: 0 is an empty slot, otherwise the line's index plus one.
  std::vector<uint32_t> slots_;
  std::size_t indexed_ = 0;
};

} // namespace pt
