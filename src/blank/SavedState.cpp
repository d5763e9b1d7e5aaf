#include "blank/SavedState.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

#include "rtl/Codec.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"
#include "rtl/TextLines.h"

namespace pt {

namespace {

// The key of a list's item, written over `key` (which keeps its room from item to item, so a
// long list allocates nothing for its keys).
std::string_view ItemKey(std::string_view prefix, size_t index, std::string& key) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), index).ptr;
  key.assign(prefix);
  key.append(digits, end);
  return key;
}

std::string CountKey(std::string_view prefix) { return std::string(prefix) + "Count"; }

// The count of a list's items, bounded: it comes from a stored text, and a forged one must
// not make us build billions of items.
size_t ItemCount(const KeyValueText& keys, std::string_view prefix) {
  return static_cast<size_t>(std::clamp(ReadInteger(keys, CountKey(prefix), 0), 0, kMaxCountedItems));
}

// The index a key names when it is the prefix and the decimal digits of an index as ItemKey
// writes them (no sign, no leading zero), letter case ignored; nullopt for any other key.
std::optional<size_t> ItemIndex(std::string_view key, std::string_view prefix) {
  if (key.size() <= prefix.size() || !AnsiBytesSameText(key.substr(0, prefix.size()), prefix))
    return std::nullopt;
  const std::string_view digits = key.substr(prefix.size());
  if (digits.size() > 1 && digits[0] == '0')
    return std::nullopt;
  size_t index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return index;
}

} // namespace

void SetInteger(KeyValueText& keys, std::string_view key, int64_t value) { keys.Set(key, IntToStr(value)); }

void SetDateTime(KeyValueText& keys, std::string_view key, TDateTime value) {
  keys.Set(key, TimeStamp14(value));
}

void SetMoney(KeyValueText& keys, std::string_view key, int64_t money) { keys.Set(key, MoneyToText(money)); }

tCountedListWriter::tCountedListWriter(KeyValueText& keys, std::string_view prefix, size_t count)
    : keys_(keys), prefix_(prefix) {
  SetInteger(keys_, CountKey(prefix_), static_cast<int64_t>(count));
}

void tCountedListWriter::Add(std::string_view item) { keys_.Set(ItemKey(prefix_, next_++, key_), item); }

void tCountedListWriter::AddAnsi(std::string_view item) {
  keys_.SetAnsi(ItemKey(prefix_, next_++, key_), item);
}

void tRenderedCountedList::AddAnsi(std::string_view item) {
  const size_t index = count_++;
  if (item.empty())
    return; // as tCountedListWriter: an empty item writes no key
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), index).ptr;
  lines_ += prefix_;
  lines_.append(digits, end);
  lines_ += '=';
  lines_ += item;
  lines_ += "\r\n";
}

void tRenderedCountedList::WriteTo(KeyValueText& keys) const {
  SetInteger(keys, CountKey(prefix_), static_cast<int64_t>(count_));
  keys.AppendLines(lines_);
}

void SetCountedList(KeyValueText& keys, std::string_view prefix, const std::vector<std::string>& items) {
  tCountedListWriter list(keys, prefix, items.size());
  for (const std::string& item : items)
    list.Add(item);
}

void SetCountedLines(KeyValueText& keys, std::string_view prefix, std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  tCountedListWriter list(keys, prefix, lines.size());
  for (const std::string_view line : lines)
    list.Add(line);
}

// The value's bytes as they are stored when they are plain ASCII, as numbers, stamps and
// money are: read in place. Other bytes are read as the UTF-8 text they stand for.
template <class Read> auto ReadValue(const KeyValueText& keys, std::string_view key, Read read) {
  const std::string_view stored = keys.GetAnsi(key).value_or(std::string_view());
  if (std::all_of(stored.begin(), stored.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return read(stored);
  return read(std::string_view(FromAnsi(stored)));
}

int32_t ReadInteger(const KeyValueText& keys, std::string_view key, int32_t fallback) {
  return ReadValue(keys, key,
                   [fallback](std::string_view text) { return StrToIntDef(TrimmedView(text), fallback); });
}

TDateTime ReadDateTime(const KeyValueText& keys, std::string_view key, TDateTime fallback) {
  return ReadValue(keys, key, [fallback](std::string_view text) { return ParseTimeStamp14(text, fallback); });
}

int64_t ReadMoney(const KeyValueText& keys, std::string_view key) {
  return ReadValue(keys, key, [](std::string_view text) {
    int64_t money = 0;
    return MoneyFromText(TrimmedView(text), money) ? money : int64_t{0};
  });
}

std::vector<std::string_view> ReadCountedAnsiList(const KeyValueText& keys, std::string_view prefix) {
  std::vector<std::string_view> items(ItemCount(keys, prefix));
  std::string key;
  for (size_t i = 0; i < items.size(); ++i)
    items[i] = keys.GetAnsi(ItemKey(prefix, i, key)).value_or(std::string_view());
  return items;
}

bool tCountedItemsTaker::Take(std::string_view key, std::string_view value) {
  const std::optional<size_t> index = ItemIndex(key, prefix_);
  if (!index)
    return false;
  // No count reaches an index beyond the bound: taken, and never an item.
  if (*index >= static_cast<size_t>(kMaxCountedItems))
    return true;
  if (*index >= seen_.size())
    seen_.resize(std::max(*index + 1, seen_.size() * 2));
  if (!seen_[*index]) {
    seen_[*index] = true;
    items_.push_back({*index, value});
  }
  return true;
}

std::vector<std::string_view> tCountedItemsTaker::Items(const KeyValueText& keys) const {
  const size_t count = ItemCount(keys, prefix_);
  std::vector<std::string_view> items;
  for (const tItem& item : items_)
    if (item.index < count)
      items.push_back(item.value);
  return items;
}

std::vector<std::string_view> tCountedItemsTaker::ItemsByIndex(const KeyValueText& keys) const {
  std::vector<std::string_view> items(ItemCount(keys, prefix_));
  for (const tItem& item : items_)
    if (item.index < items.size())
      items[item.index] = item.value;
  return items;
}

std::vector<std::string> ReadCountedList(const KeyValueText& keys, std::string_view prefix) {
  const std::vector<std::string_view> stored = ReadCountedAnsiList(keys, prefix);
  std::vector<std::string> items(stored.size());
  for (size_t i = 0; i < items.size(); ++i)
    items[i] = FromAnsi(stored[i]);
  return items;
}

std::string ReadCountedLines(const KeyValueText& keys, std::string_view prefix) {
  std::string text;
  for (const std::string_view item : ReadCountedAnsiList(keys, prefix)) {
    AppendFromAnsi(text, item);
    text += "\r\n";
  }
  return text;
}

bool CopyStateToBuffer(const KeyValueText& keys, std::span<uint8_t> buffer, int32_t& size) {
  const std::size_t length = keys.RenderedAnsiSize();
  size = static_cast<int32_t>(length);
  if (buffer.data() == nullptr || buffer.size() < length)
    return false;
  keys.RenderAnsiTo(reinterpret_cast<char*>(buffer.data()));
  return true;
}

} // namespace pt
