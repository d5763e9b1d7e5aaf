#include "rtl/KeyValueText.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "rtl/Codec.h"
#include "rtl/TextLines.h"

namespace pt {
namespace {

// The key's Windows-1251 bytes: the key itself when it is plain ASCII, as keys are.
std::string_view AnsiKey(std::string_view key, std::string& storage) {
  if (IsAscii(key))
    return key;
  storage = ToAnsi(key);
  return storage;
}

// The index's size for that many lines: a power of two, at most half full.
std::size_t SlotsFor(std::size_t lines) {
  std::size_t slots = 64;
  while (slots < lines * 2)
    slots *= 2;
  return slots;
}

} // namespace

KeyValueText::Line KeyValueText::MakeLine(std::size_t start, std::size_t length) const {
  Line line = SplitLine(start, length);
  if (line.keyLength != kNoKey)
    line.hash = AnsiBytesSameTextHash(Key(line));
  return line;
}

KeyValueText KeyValueText::Parse(std::string_view utf8) { return ParseAnsi(ToAnsi(utf8)); }

KeyValueText KeyValueText::ParseAnsi(std::string_view ansi) {
  return ParseAnsi(ansi, [](std::string_view, std::string_view) { return false; });
}

std::string_view KeyValueText::StartParse(std::string_view ansi) {
  bytes_.assign(ansi.substr(0, ansi.find('\0')));
  // The lines first, then the index sized for them at once.
  lines_.reserve(bytes_.size() / 32 + 16);
  return bytes_;
}

void KeyValueText::AddParsedLine(Line line) {
  if (line.keyLength != kNoKey)
    line.hash = AnsiBytesSameTextHash(Key(line));
  lines_.push_back(line);
}

void KeyValueText::BuildIndex() {
  slots_.assign(SlotsFor(lines_.size()), 0);
  for (std::size_t index = 0; index < lines_.size(); ++index)
    Index(index);
}

std::size_t KeyValueText::Probe(std::string_view ansiKey, uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t entry = slots_[slot];
    if (entry == 0)
      return slot;
    const Line& line = lines_[entry - 1];
    if (line.hash == hash && AnsiBytesSameText(Key(line), ansiKey))
      return slot;
  }
}

KeyValueText::Lookup KeyValueText::Look(std::string_view ansiKey) const {
  Lookup found;
  if (slots_.empty())
    return found;
  if (nextGuess_ < lines_.size()) {
    const Line& guess = lines_[nextGuess_];
    if (guess.first && AnsiBytesSameText(Key(guess), ansiKey)) {
      found.index = nextGuess_++;
      return found;
    }
  }
  found.probed = true;
  found.hash = AnsiBytesSameTextHash(ansiKey);
  found.slot = Probe(ansiKey, found.hash);
  if (const uint32_t entry = slots_[found.slot]; entry != 0) {
    nextGuess_ = entry;
    found.index = entry - 1;
  }
  return found;
}

std::optional<std::size_t> KeyValueText::Find(std::string_view key) const {
  std::string storage;
  return Look(AnsiKey(key, storage)).index;
}

void KeyValueText::Reserve(std::size_t bytes, std::size_t lines) {
  bytes_.reserve(bytes);
  lines_.reserve(lines);
  if (slots_.empty())
    slots_.assign(SlotsFor(lines), 0);
  while (slots_.size() < lines * 2)
    Grow();
}

void KeyValueText::Grow() {
  std::vector<uint32_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
  for (const uint32_t entry : old) {
    if (entry == 0)
      continue;
    const Line& line = lines_[entry - 1];
    slots_[Probe(Key(line), line.hash)] = entry;
  }
}

void KeyValueText::Index(std::size_t index) {
  const Line& line = lines_[index];
  if (line.keyLength == kNoKey)
    return;
  if ((indexed_ + 1) * 2 > slots_.size())
    Grow();
  uint32_t& slot = slots_[Probe(Key(line), line.hash)];
  if (slot != 0)
    return; // an earlier line has the key
  slot = static_cast<uint32_t>(index + 1);
  lines_[index].first = true;
  ++indexed_;
}

void KeyValueText::AddLine(const Line& line) {
  lines_.push_back(line);
  Index(lines_.size() - 1);
}

KeyValueText::Line KeyValueText::WriteBytes(std::string_view ansiKey, std::string_view value,
                                            AppendValue append) {
  const std::size_t start = bytes_.size();
  bytes_ += ansiKey;
  bytes_ += '=';
  append(bytes_, value);
  const Line line{static_cast<uint32_t>(start), static_cast<uint32_t>(bytes_.size() - start)};
  // The break after it: lines written one after another then render as one copy.
  bytes_ += "\r\n";
  return line;
}

KeyValueText::Line KeyValueText::WriteLine(std::string_view ansiKey, std::string_view value,
                                           AppendValue append) {
  const Line written = WriteBytes(ansiKey, value, append);
  return MakeLine(written.start, written.length);
}

std::optional<std::string> KeyValueText::Get(std::string_view key) const {
  const auto index = Find(key);
  if (!index)
    return std::nullopt;
  return FromAnsi(ValueOf(lines_[*index]));
}

std::optional<std::string_view> KeyValueText::GetAnsi(std::string_view key) const {
  const auto index = Find(key);
  if (!index)
    return std::nullopt;
  return ValueOf(lines_[*index]);
}

std::string KeyValueText::Value(std::string_view key) const { return Get(key).value_or(std::string()); }

bool KeyValueText::Has(std::string_view key) const { return Find(key).has_value(); }

void KeyValueText::Set(std::string_view key, std::string_view value) { Put(key, value, AppendToAnsi); }

void KeyValueText::SetAnsi(std::string_view key, std::string_view ansiValue) {
  Put(key, ansiValue, [](std::string& out, std::string_view bytes) { out += bytes; });
}

void KeyValueText::Put(std::string_view key, std::string_view value, AppendValue append) {
  std::string storage;
  const std::string_view ansiKey = AnsiKey(key, storage);
  const Lookup found = Look(ansiKey);
  const auto index = found.index;
  if (index && value.empty()) {
    Remove(*index);
    return;
  }
  if (value.empty())
    return;
  if (!index) {
    AppendNew(ansiKey, value, append, found);
    return;
  }
  // Same key, other spelling perhaps: the hash and the slot stay valid.
  Line& line = lines_[*index];
  const Line written = WriteLine(ansiKey, value, append);
  line.start = written.start;
  line.length = written.length;
  line.keyLength = static_cast<uint32_t>(ansiKey.size());
}

void KeyValueText::AppendNew(std::string_view ansiKey, std::string_view value, AppendValue append,
                             const Lookup& missed) {
  if (FindEquals(ansiKey) != std::string_view::npos) {
    AddLine(WriteLine(ansiKey, value, append)); // the line's key ends at the key's own "="
    return;
  }
  Line line = WriteBytes(ansiKey, value, append);
  line.keyLength = static_cast<uint32_t>(ansiKey.size());
  line.hash = missed.probed ? missed.hash : AnsiBytesSameTextHash(ansiKey);
  lines_.push_back(line);
  if (!missed.probed || (indexed_ + 1) * 2 > slots_.size()) {
    Index(lines_.size() - 1); // the index grows, and the slot moves with it
    return;
  }
  slots_[missed.slot] = static_cast<uint32_t>(lines_.size());
  lines_.back().first = true;
  ++indexed_;
}

void KeyValueText::Remove(std::size_t index) {
  // A later line with the same key, if any, becomes the first. Rare enough (the key was
  // written twice) that a scan of the lines after it does.
  lines_[index].removed = true;
  lines_[index].first = false;
  const Line& removed = lines_[index];
  const std::size_t slot = Probe(Key(removed), removed.hash);
  for (std::size_t later = index + 1; later < lines_.size(); ++later) {
    const Line& line = lines_[later];
    if (!line.removed && line.keyLength != kNoKey && line.hash == removed.hash &&
        AnsiBytesSameText(Key(line), Key(removed))) {
      slots_[slot] = static_cast<uint32_t>(later + 1);
      lines_[later].first = true;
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
    slots_[Probe(Key(line), line.hash)] = entry;
  }
}

void KeyValueText::Append(std::string_view key, std::string_view value) {
  std::string storage;
  AddLine(WriteLine(AnsiKey(key, storage), value, AppendToAnsi));
}

void KeyValueText::AppendLines(std::shared_ptr<const std::string> ansiLines) {
  if (!ansiLines || ansiLines->size() < 2)
    return;
  // One line without a key holding the block: rendering adds the last line's CR LF back.
  Line line{static_cast<uint32_t>(shared_.size()), static_cast<uint32_t>(ansiLines->size() - 2)};
  line.shared = true;
  shared_.push_back(std::move(ansiLines));
  lines_.push_back(line);
}

std::size_t KeyValueText::RenderedAnsiSize() const {
  std::size_t size = 0;
  for (const Line& line : lines_)
    size += line.removed ? 0 : line.length + 2;
  return size;
}

bool KeyValueText::HasBreakAfter(const Line& line) const {
  const std::string_view storage =
      line.shared ? std::string_view(*shared_[line.start]) : std::string_view(bytes_).substr(line.start);
  return storage.substr(line.length, 2) == "\r\n";
}

void KeyValueText::RenderAnsiTo(char* out) const {
  // Lines that lie one after another with their CR LF, as written lines do, are copied as one
  // run.
  const char* run = nullptr;
  std::size_t runLength = 0;
  const auto flush = [&] {
    std::memcpy(out, run, runLength);
    out += runLength;
    runLength = 0;
  };
  for (const Line& line : lines_) {
    if (line.removed)
      continue;
    const char* const text = Text(line).data();
    if (HasBreakAfter(line)) {
      if (runLength == 0 || text != run + runLength) {
        if (runLength != 0)
          flush();
        run = text;
      }
      runLength += line.length + 2;
      continue;
    }
    if (runLength != 0)
      flush();
    std::memcpy(out, text, line.length);
    out += line.length;
    *out++ = '\r';
    *out++ = '\n';
  }
  if (runLength != 0)
    flush();
}

std::string KeyValueText::RenderAnsi() const {
  std::string out(RenderedAnsiSize(), '\0');
  RenderAnsiTo(out.data());
  return out;
}

std::string KeyValueText::Render() const { return FromAnsi(RenderAnsi()); }

} // namespace pt
