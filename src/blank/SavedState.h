#pragma once

// The value encodings of a blank's saved state: key=value lines (rtl/KeyValueText.h) where
// every class level writes its keys after its parent's. Writing an empty value removes the
// key, since an empty value and a missing key read the same.
//
//   Integer       decimal, optional minus sign; unreadable text reads as the key's default
//   Date-time     14 digits "YYYYMMDDHHNNSS" (seconds); read with the time-stamp parser
//   Money         money units with exactly five decimals ("12.50000"); read halves to even
//   Text          as it is
//   Counted list  prefix + "Count" holding n, then prefix + "0" ... prefix + (n - 1);
//                 an empty item writes no key and reads back as an empty item

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/KeyValueText.h"
#include "rtl/StringList.h"

namespace pt {

void SetInteger(KeyValueText& keys, std::string_view key, int64_t value);
void SetDateTime(KeyValueText& keys, std::string_view key, TDateTime value);
void SetMoney(KeyValueText& keys, std::string_view key, int64_t money);
void SetCountedList(KeyValueText& keys, std::string_view prefix, const std::vector<std::string>& items);
// A counted list written item by item: its count first, then each item under its key, as
// UTF-8 text or as the Windows-1251 bytes to store.
class tCountedListWriter {
public:
  tCountedListWriter(KeyValueText& keys, std::string_view prefix, size_t count);
  void Add(std::string_view item);
  void AddAnsi(std::string_view item);

private:
  KeyValueText& keys_;
  std::string_view prefix_;
  size_t next_ = 0;
  std::string key_; // the item's key, its room kept from item to item
};

// A counted list's items rendered as a saved state holds them: "prefix<i>=item" lines, each
// followed by CR LF. For a long list that is saved far more often than it changes: rendered
// item by item once, kept, and copied into each state whole.
class tRenderedCountedList {
public:
  explicit tRenderedCountedList(std::string_view prefix) : prefix_(prefix) {}
  // The list of `count` items that `lines` holds exactly, rendered as above.
  tRenderedCountedList(std::string_view prefix, size_t count, std::string_view lines);
  void AddAnsi(std::string_view item);
  // The same for an item of UTF-8 text.
  void Add(std::string_view item);
  // As many empty items: counted, with no line.
  void AddEmpty(size_t count) { count_ += count; }
  size_t Count() const { return count_; }
  // The items that have a line, in order (an item holding a line break reads as two).
  void ForEachItem(const std::function<void(std::string_view item)>& each) const;
  // The count and the same lines tCountedListWriter writes for these items; the items go
  // in outside the key index (KeyValueText::AppendLines), so no key of the text is one of
  // them and none is read back from it.
  void WriteTo(KeyValueText& keys) const;

private:
  template <class AppendValue> void AddLine(std::string_view item, AppendValue append);

  std::string_view prefix_;
  // Shared with the saved states that hold it: only ever appended to, so each of them still
  // reads the lines it was given.
  std::shared_ptr<std::string> lines_ = std::make_shared<std::string>();
  size_t count_ = 0;
};

// A counted list as a saved state holds it: its count, and the items that have a key (none
// of them empty) with their indexes, in index order, as their stored Windows-1251 bytes,
// valid while the text is unchanged. Read by what the text holds, not by what the count
// declares: a forged count at the cap costs no look-up per item.
struct tStoredItem {
  size_t index;
  std::string_view ansi;
};
struct tStoredList {
  size_t count = 0;
  std::vector<tStoredItem> items;
};
tStoredList ReadStoredList(const KeyValueText& keys, std::string_view prefix);

// A text's lines (split at CR LF, lone CR and lone LF) as a counted list, for a text that is
// mostly saved unchanged: its lines are rendered once and kept with the text they were made
// from, and saving that text again copies them. A blank text (white space only) writes
// nothing.
class tCountedLinesMemo {
public:
  explicit tCountedLinesMemo(std::string_view prefix) : prefix_(prefix) {}
  void WriteTo(KeyValueText& keys, std::string_view text);
  // Remembers the lines of a list just read, as `text` (its ReadCountedLines text): saving
  // that text renders only the items that have a key.
  void Remember(std::string_view text, const tStoredList& stored);

private:
  std::string_view prefix_;
  std::string text_;
  bool blank_ = true; // text_ is white space only
  std::optional<tRenderedCountedList> lines_;
};

// A counted list kept as a saved state holds it, for a list that is loaded and saved far
// more often than it changes: its count and its items that have a key, with their indexes.
// Loading and saving it cost what its keys cost, whatever count it declares.
class tCountedItems {
public:
  static tCountedItems Read(const KeyValueText& keys, std::string_view prefix);
  // The items 0 .. n - 1; an empty one, which writes no key, is only counted.
  void Assign(const tStringList& items);
  size_t Count() const { return count_; }
  // The items that are not empty, in index order.
  const tStringList& Present() const { return present_; }
  // The count and the items as tCountedListWriter writes them.
  void WriteTo(KeyValueText& keys, std::string_view prefix) const;

private:
  size_t count_ = 0;
  tStringList present_;
  std::vector<size_t> indexes_; // of present_'s items
};

int32_t ReadInteger(const KeyValueText& keys, std::string_view key, int32_t fallback);
TDateTime ReadDateTime(const KeyValueText& keys, std::string_view key, TDateTime fallback);
int64_t ReadMoney(const KeyValueText& keys, std::string_view key);
// The most items a counted list reads back; a larger count is taken as this many.
inline constexpr int32_t kMaxCountedItems = 65536;
// A missing or non-positive count reads as no items.
size_t ReadItemCount(const KeyValueText& keys, std::string_view prefix);
std::vector<std::string> ReadCountedList(const KeyValueText& keys, std::string_view prefix);
// The items as one UTF-8 text, each followed by CR LF.
std::string ReadCountedLines(const KeyValueText& keys, std::string_view prefix);
std::string ReadCountedLines(const tStoredList& stored);
// The same items as their stored Windows-1251 bytes, valid while `keys` is unchanged.
std::vector<std::string_view> ReadCountedAnsiList(const KeyValueText& keys, std::string_view prefix);
// Takes the items of one counted list out of a text while it is parsed (the taker of
// KeyValueText::ParseAnsi):
// no index entry and no look-up per item. The prefix is plain ASCII, as every list's is.
class tCountedItemsTaker {
public:
  // `expected`: about how many lines the text has, an upper bound for the items.
  explicit tCountedItemsTaker(std::string_view prefix, size_t expected = 0);
  // True for a key that names an item of the list; the first line of each item is kept.
  bool Take(std::string_view key, std::string_view value) {
    // Most items come as a save writes them: each the next one of the run, its key the one
    // expected, so neither its key is read nor its index looked up. Inline, as a parse
    // calls it for every line.
    if (!runIntact_ || !IsRunKey(key) || !ContinuesRun(key, value))
      return TakeOther(key, value);
    if (runNext_ == 0)
      runStart_ = key.data();
    runEnd_ = value.data() + value.size();
    items_.push_back({runNext_++, value});
    NextRunKey();
    return true;
  }
  // The taker as KeyValueText::ParseAnsi calls it.
  bool operator()(std::string_view key, std::string_view value) { return Take(key, value); }
  // The kept items that the list's count in `keys` reaches, in the order of the text.
  std::vector<std::string_view> Items(const KeyValueText& keys) const;
  // The same in index order, the empty ones left out: what the list holds, however many
  // empty items its count makes up (a forged count, up to the cap).
  std::vector<std::string_view> PresentItems(const KeyValueText& keys) const;
  // The part of `text` (the text parsed) that holds exactly the lines tRenderedCountedList
  // renders for those `count` items: every item, none empty, each key spelled as written, in
  // index order, one line after another with CR LF. Empty when the text holds them otherwise.
  std::string_view SavedLines(std::string_view text, size_t count) const;

private:
  struct tItem {
    size_t index;
    std::string_view value;
  };
  // Whether the key is the one of the run's next item, spelled as a save writes it: compared
  // from the end, where the digits of consecutive keys differ.
  bool IsRunKey(std::string_view key) const {
    if (key.size() != runKey_.size())
      return false;
    for (size_t i = key.size(); i-- > 0;)
      if (key[i] != runKey_[i])
        return false;
    return true;
  }
  // Whether the item whose key is the run's next one continues the run of lines: it starts
  // right after the last one's CR LF (the distance taken first, so that only bytes between
  // the two lines are read).
  bool ContinuesRun(std::string_view key, std::string_view value) const {
    if (value.empty() || runNext_ >= static_cast<size_t>(kMaxCountedItems))
      return false;
    return runNext_ == 0 || (key.data() - runEnd_ == 2 && runEnd_[0] == '\r' && runEnd_[1] == '\n');
  }
  // Any other line with a key: an item out of the run, or no item.
  bool TakeOther(std::string_view key, std::string_view value);
  // The run's next key: its digits counted up by one.
  void NextRunKey();
  // Any other item ends the run: its items are marked seen.
  void BreakRun();

  std::string_view prefix_;
  std::vector<tItem> items_;
  std::vector<uint8_t> seen_; // by index: 1 once its first line was kept
  // The items 0 .. runNext_ - 1 so far make one run of lines from runStart_ to runEnd_ (the
  // end of the last value), and are not in seen_; false once a line broke it.
  bool runIntact_ = true;
  size_t runNext_ = 0;
  std::string runKey_; // the key of item runNext_ as a save writes it
  const char* runStart_ = nullptr;
  const char* runEnd_ = nullptr;
};

// The saved state's lines, rendered as Windows-1251 bytes straight into a host buffer.
// `buffer.data()` null means no buffer. Writes only when the whole state fits (no
// terminator is written); `size` always receives the length the state needs.
bool CopyStateToBuffer(const KeyValueText& keys, std::span<uint8_t> buffer, int32_t& size);
// The host's saved-state bytes as the text of Windows-1251 bytes they are.
inline std::string_view AnsiBytes(std::span<const uint8_t> state) {
  return std::string_view(reinterpret_cast<const char*>(state.data()), state.size());
}

} // namespace pt
