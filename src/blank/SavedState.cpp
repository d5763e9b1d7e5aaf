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

// Appends the key of a list's item: the prefix and the index's decimal digits.
void AppendItemKey(std::string& out, std::string_view prefix, size_t index) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), index).ptr;
  out += prefix;
  out.append(digits, end);
}

// The key of a list's item, written over `key` (which keeps its room from item to item, so a
// long list allocates nothing for its keys).
std::string_view ItemKey(std::string_view prefix, size_t index, std::string& key) {
  key.clear();
  AppendItemKey(key, prefix, index);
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

tCountedItemsTaker::tCountedItemsTaker(std::string_view prefix, size_t expected)
    : prefix_(prefix), runKey_(prefix) {
  runKey_ += '0';
  items_.reserve(std::min<size_t>(expected, kMaxCountedItems));
}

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

tRenderedCountedList::tRenderedCountedList(std::string_view prefix, size_t count, std::string_view lines)
    : prefix_(prefix), lines_(std::make_shared<std::string>()), count_(count) {
  // Room for the few items an open order adds, such as its taking by an operator.
  lines_->reserve(lines.size() + 256);
  lines_->assign(lines);
}

void tRenderedCountedList::AddAnsi(std::string_view item) {
  AddLine(item, [](std::string& out, std::string_view bytes) { out += bytes; });
}

void tRenderedCountedList::Add(std::string_view item) { AddLine(item, AppendToAnsi); }

template <class AppendValue> void tRenderedCountedList::AddLine(std::string_view item, AppendValue append) {
  const size_t index = count_++;
  if (item.empty())
    return; // as tCountedListWriter: an empty item writes no key
  std::string& lines = *lines_;
  AppendItemKey(lines, prefix_, index);
  lines += '=';
  append(lines, item);
  lines += "\r\n";
}

void tCountedLinesMemo::WriteTo(KeyValueText& keys, std::string_view text) {
  if (!lines_ || text != text_) {
    lines_.emplace(prefix_);
    for (const std::string_view line : SplitLines(text))
      lines_->Add(line);
    text_ = text;
  }
  lines_->WriteTo(keys);
}

void tRenderedCountedList::ForEachItem(const std::function<void(std::string_view item)>& each) const {
  const std::string_view lines = *lines_;
  ForEachLine(lines, [&](std::size_t start, std::size_t end) {
    const std::string_view line = lines.substr(start, end - start);
    if (const std::size_t equals = line.find('='); equals != std::string_view::npos)
      each(line.substr(equals + 1));
  });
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

// The value's bytes as they are stored when they are plain ASCII, as numbers, stamps and
// money are: read in place. Other bytes are read as the UTF-8 text they stand for.
template <class Read> auto ReadValue(const KeyValueText& keys, std::string_view key, Read read) {
  const std::string_view stored = keys.GetAnsi(key).value_or(std::string_view());
  if (IsAscii(stored))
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

bool tCountedItemsTaker::TakeOther(std::string_view key, std::string_view value) {
  const std::optional<size_t> index = ItemIndex(key, prefix_);
  if (!index)
    return false;
  BreakRun();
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

void tCountedItemsTaker::NextRunKey() {
  for (size_t i = runKey_.size(); i-- > prefix_.size();) {
    if (runKey_[i] != '9') {
      ++runKey_[i];
      return;
    }
    runKey_[i] = '0';
  }
  runKey_.insert(prefix_.size(), 1, '1');
}

void tCountedItemsTaker::BreakRun() {
  if (!runIntact_)
    return;
  runIntact_ = false;
  seen_.assign(std::max<size_t>(runNext_, 16), 0);
  std::fill_n(seen_.begin(), runNext_, uint8_t{1});
}

std::string_view tCountedItemsTaker::SavedLines(std::string_view text, size_t count) const {
  if (!runIntact_ || count == 0 || runNext_ != count)
    return {};
  const char* const textEnd = text.data() + text.size();
  if (textEnd - runEnd_ < 2 || runEnd_[0] != '\r' || runEnd_[1] != '\n')
    return {};
  return std::string_view(runStart_, static_cast<std::size_t>(runEnd_ + 2 - runStart_));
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
  const size_t count = ItemCount(keys, prefix_);
  if (runIntact_ && runNext_ == count) {
    // The run holds every item in order, and nothing else.
    std::vector<std::string_view> items;
    items.reserve(count);
    for (const tItem& item : items_)
      items.push_back(item.value);
    return items;
  }
  std::vector<std::string_view> items(count);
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
  const std::vector<std::string_view> items = ReadCountedAnsiList(keys, prefix);
  std::size_t ansiBytes = 0;
  for (const std::string_view item : items)
    ansiBytes += item.size() + 2;
  std::string text;
  // Room for two-byte characters, as Cyrillic text takes, so the text grows at most once.
  text.reserve(ansiBytes * 2);
  for (const std::string_view item : items) {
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
