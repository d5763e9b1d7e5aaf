#include "rtl/KeyValueText.h"

#include <utility>

#include "rtl/Codec.h"
#include "rtl/TextLines.h"

namespace pt {
namespace {

std::string JoinLine(std::string_view key, std::string_view value) {
  std::string line;
  line.reserve(key.size() + 1 + value.size());
  line += key;
  line += '=';
  line += value;
  return line;
}

} // namespace

KeyValueText::Line KeyValueText::MakeLine(std::string text) {
  Line line{std::move(text)};
  const std::size_t eq = line.text.find('=');
  if (eq != std::string::npos) {
    line.keyLength = static_cast<uint32_t>(eq);
    line.hash = AnsiSameTextHash(line.Key());
  }
  return line;
}

KeyValueText KeyValueText::Parse(std::string_view text) {
  KeyValueText result;
  const std::vector<std::string_view> lines = SplitLines(text.substr(0, text.find('\0')));
  result.lines_.reserve(lines.size());
  std::size_t slots = 64;
  while (slots < lines.size() * 2)
    slots *= 2;
  result.slots_.assign(slots, 0);
  for (std::string_view line : lines)
    result.AddLine(MakeLine(std::string(line)));
  return result;
}

std::size_t KeyValueText::Probe(std::string_view key, uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t entry = slots_[slot];
    if (entry == 0)
      return slot;
    const Line& line = lines_[entry - 1];
    if (line.hash == hash && AnsiSameText(line.Key(), key))
      return slot;
  }
}

std::optional<std::size_t> KeyValueText::Find(std::string_view key) const {
  if (slots_.empty())
    return std::nullopt;
  const uint32_t entry = slots_[Probe(key, AnsiSameTextHash(key))];
  if (entry == 0)
    return std::nullopt;
  return entry - 1;
}

void KeyValueText::Grow() {
  std::vector<uint32_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
  for (const uint32_t entry : old) {
    if (entry == 0)
      continue;
    const Line& line = lines_[entry - 1];
    slots_[Probe(line.Key(), line.hash)] = entry;
  }
}

void KeyValueText::Index(std::size_t index) {
  const Line& line = lines_[index];
  if (line.keyLength == kNoKey)
    return;
  if ((indexed_ + 1) * 2 > slots_.size())
    Grow();
  uint32_t& slot = slots_[Probe(line.Key(), line.hash)];
  if (slot != 0)
    return; // an earlier line has the key
  slot = static_cast<uint32_t>(index + 1);
  ++indexed_;
}

void KeyValueText::AddLine(Line line) {
  lines_.push_back(std::move(line));
  Index(lines_.size() - 1);
}

std::optional<std::string> KeyValueText::Get(std::string_view key) const {
  const auto index = Find(key);
  if (!index)
    return std::nullopt;
  const Line& line = lines_[*index];
  return line.text.substr(line.keyLength + 1);
}

std::string KeyValueText::Value(std::string_view key) const { return Get(key).value_or(std::string()); }

bool KeyValueText::Has(std::string_view key) const { return Find(key).has_value(); }

void KeyValueText::Set(std::string_view key, std::string_view value) {
  const auto index = Find(key);
  if (!index) {
    if (!value.empty())
      AddLine(MakeLine(JoinLine(key, value)));
    return;
  }
  if (!value.empty()) {
    // Same key, other spelling perhaps: the hash and the slot stay valid.
    Line& line = lines_[*index];
    line.text = JoinLine(key, value);
    line.keyLength = static_cast<uint32_t>(key.size());
    return;
  }
  // Removing: a later line with the same key, if any, becomes the first. Rare enough (the
  // key was written twice) that a scan of the lines after it does.
  lines_[*index].removed = true;
  const Line& removed = lines_[*index];
  const std::size_t slot = Probe(removed.Key(), removed.hash);
  for (std::size_t later = *index + 1; later < lines_.size(); ++later) {
    const Line& line = lines_[later];
    if (!line.removed && line.keyLength != kNoKey && line.hash == removed.hash &&
        AnsiSameText(line.Key(), removed.Key())) {
      slots_[slot] = static_cast<uint32_t>(later + 1);
      return;
    }
  }
  // No other line has the key: take it out of the index, and re-enter the entries of its
  // probe run that follow, so that none is cut off from its place.
  const std::size_t mask = slots_.size() - 1;
  slots_[slot] = 0;
  --indexed_;
  for (std::size_t next = (slot + 1) & mask; slots_[next] != 0; next = (next + 1) & mask) {
    const uint32_t entry = std::exchange(slots_[next], 0);
    const Line& line = lines_[entry - 1];
    slots_[Probe(line.Key(), line.hash)] = entry;
  }
}

void KeyValueText::Append(std::string_view key, std::string_view value) {
  AddLine(MakeLine(JoinLine(key, value)));
}

std::string KeyValueText::Render() const {
  std::size_t size = 0;
  for (const Line& line : lines_)
    size += line.text.size() + 2;
  std::string out;
  out.reserve(size);
  for (const Line& line : lines_) {
    if (line.removed)
      continue;
    out += line.text;
    out += "\r\n";
  }
  return out;
}

} // namespace pt
