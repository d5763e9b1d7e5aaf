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

// Appends `count` CR LF pairs a block at a time: a forged count puts up to the cap of empty
// lines into a text.
void AppendLineBreaks(std::string& text, size_t count) {
  static const std::string block = [] {
    std::string breaks;
    for (int i = 0; i < 1024; ++i)
      breaks += "\r\n";
    return breaks;
  }();
  while (count > 0) {
    const size_t now = std::min(count, block.size() / 2);
    text.append(block, 0, now * 2);
    count -= now;
  }
}

} // namespace

tCountedItemsTaker::tCountedItemsTaker(std::string_view prefix, size_t expected)
    : prefix_(prefix), runKey_(prefix) {
  runKey_ += '0';
  items_.reserve(std::min<size_t>(expected, kMaxCountedItems));
}

// The count of a list's items, bounded: it comes from a stored text, and a forged one must
// not make us build billions of items.
size_t ReadItemCount(const KeyValueText& keys, std::string_view prefix) {
  return static_cast<size_t>(std::clamp(ReadInteger(keys, CountKey(prefix), 0), 0, kMaxCountedItems));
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
    blank_ = TrimmedView(text).empty();
  }
  if (!blank_)
    lines_->WriteTo(keys);
}

void tCountedLinesMemo::Remember(std::string_view text, const tStoredList& stored) {
  lines_.emplace(prefix_);
  size_t next = 0;
  for (const tStoredItem& item : stored.items) {
    lines_->AddEmpty(item.index - next);
    lines_->Add(FromAnsi(item.ansi));
    next = item.index + 1;
  }
  lines_->AddEmpty(stored.count - next);
  text_ = text;
  blank_ = std::all_of(stored.items.begin(), stored.items.end(),
                       [](const tStoredItem& item) { return TrimmedView(item.ansi).empty(); });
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

tStoredList ReadStoredList(const KeyValueText& keys, std::string_view prefix) {
  tStoredList list{ReadItemCount(keys, prefix), {}};
  if (list.count <= keys.KeyCount()) {
    std::string key;
    for (size_t i = 0; i < list.count; ++i)
      if (const auto value = keys.GetAnsi(ItemKey(prefix, i, key)); value && !value->empty())
        list.items.push_back({i, *value});
    return list;
  }
  // A count beyond the keys the text has: its keys are read instead, each one's first line
  // as a look-up finds it.
  keys.ForEachKey([&](std::string_view key, std::string_view value) {
    if (value.empty())
      return;
    if (const std::optional<size_t> index = ItemIndex(key, prefix); index && *index < list.count)
      list.items.push_back({*index, value});
  });
  std::sort(list.items.begin(), list.items.end(),
            [](const tStoredItem& a, const tStoredItem& b) { return a.index < b.index; });
  return list;
}

std::vector<std::string_view> ReadCountedAnsiList(const KeyValueText& keys, std::string_view prefix) {
  const tStoredList stored = ReadStoredList(keys, prefix);
  std::vector<std::string_view> items(stored.count);
  for (const tStoredItem& item : stored.items)
    items[item.index] = item.ansi;
  return items;
}

tCountedItems tCountedItems::Read(const KeyValueText& keys, std::string_view prefix) {
  const tStoredList stored = ReadStoredList(keys, prefix);
  tCountedItems list;
  list.count_ = stored.count;
  list.indexes_.reserve(stored.items.size());
  for (const tStoredItem& item : stored.items) {
    list.present_.Add(FromAnsi(item.ansi));
    list.indexes_.push_back(item.index);
  }
  return list;
}

void tCountedItems::Assign(const tStringList& items) {
  count_ = static_cast<size_t>(items.Count());
  present_.Clear();
  indexes_.clear();
  for (int i = 0; i < items.Count(); ++i) {
    if (items[i].empty())
      continue;
    present_.Add(items[i]);
    indexes_.push_back(static_cast<size_t>(i));
  }
}

void tCountedItems::WriteTo(KeyValueText& keys, std::string_view prefix) const {
  SetInteger(keys, CountKey(prefix), static_cast<int64_t>(count_));
  std::string key;
  for (size_t i = 0; i < indexes_.size(); ++i)
    keys.Set(ItemKey(prefix, indexes_[i], key), present_[static_cast<int>(i)]);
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
  const size_t count = ReadItemCount(keys, prefix_);
  std::vector<std::string_view> items;
  for (const tItem& item : items_)
    if (item.index < count)
      items.push_back(item.value);
  return items;
}

std::vector<std::string_view> tCountedItemsTaker::PresentItems(const KeyValueText& keys) const {
  const size_t count = ReadItemCount(keys, prefix_);
  std::vector<tItem> present;
  present.reserve(std::min(count, items_.size()));
  for (const tItem& item : items_)
    if (item.index < count && !item.value.empty())
      present.push_back(item);
  // A run is in index order already, and so is what a save writes.
  if (!runIntact_)
    std::stable_sort(present.begin(), present.end(),
                     [](const tItem& a, const tItem& b) { return a.index < b.index; });
  std::vector<std::string_view> items;
  items.reserve(present.size());
  for (const tItem& item : present)
    items.push_back(item.value);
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
  return ReadCountedLines(ReadStoredList(keys, prefix));
}

std::string ReadCountedLines(const tStoredList& stored) {
  std::size_t ansiBytes = 0;
  for (const tStoredItem& item : stored.items)
    ansiBytes += item.ansi.size();
  std::string text;
  // Room for two-byte characters, as Cyrillic text takes, so the text grows at most once.
  text.reserve(ansiBytes * 2 + stored.count * 2);
  size_t next = 0;
  for (const tStoredItem& item : stored.items) {
    AppendLineBreaks(text, item.index - next);
    AppendFromAnsi(text, item.ansi);
    text += "\r\n";
    next = item.index + 1;
  }
  AppendLineBreaks(text, stored.count - next);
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
