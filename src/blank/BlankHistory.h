#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "blank/SavedState.h"
#include "rtl/DateTime.h"

namespace pt {

// The time-stamped one-line texts that record what happened to an order.
//
// Each entry is kept as the line "YYYYMMDDHHNNSS|text" in a list sorted case-insensitively
// with duplicates accepted, so entries stay in time order (seconds precision) and entries of
// the same second are ordered by their texts. The lines hold their text as Windows-1251
// bytes, the form the saved state packs them in (every history text is in that code page), so
// saving and loading a long history converts nothing; entries read out are UTF-8.
//
// Packed form (a list of lines inside the saved state):
//   "H" + "YYYYMMDDHH"    starts an hour: year, month, day and hour of the items that follow
//   "I" + "NNSS" + text   one entry: minutes and seconds within the current hour, its text
// The saved state holds the packed items as the counted list "H.". A packed hour line whose
// parts read as numbers but make no valid date and hour, or an item that lands past the last
// date: the saved state is damaged, so its load fails as a whole.
class tHistoryError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class tBlankHistory {
public:
  // The saved state's key prefix of the packed items.
  static constexpr std::string_view kKeyPrefix = "H.";

  int Count() const { return pending_ ? pendingCount_ : static_cast<int>(lines_.size()); }
  void Clear();

  // Inserts the entry at its sorted place and returns its index.
  int Add(std::string_view text, TDateTime time);

  struct Entry {
    TDateTime time = 0;
    std::string text;
  };
  // False (time 0, empty text) outside the range.
  bool GetEntry(int index, Entry& entry) const;
  // The entry's line, its text UTF-8.
  std::string Line(int index) const;

  // Replaces the list's contents with the packed form of all entries: UTF-8 text, or the
  // Windows-1251 bytes the saved state holds.
  void Pack(std::vector<std::string>& packed) const;
  void PackAnsi(std::vector<std::string>& packed) const;
  // The same item by item, without a list (the view valid during its call).
  void ForEachPackedItem(const std::function<void(std::string_view item)>& each) const;
  // Writes the packed items into a saved state as the counted list under kKeyPrefix, outside
  // its key index. Rendered on the first save and kept while only entries after the last are
  // added, so saving a long history again and again costs a copy each time.
  void WriteTo(KeyValueText& keys) const;
  // Replaces all entries with those read from a packed list. Unreadable lines are skipped;
  // an hour line whose readable parts make no valid date and hour, or an item whose minutes
  // and seconds carry it past 9999-12-31, throws tHistoryError.
  void Unpack(const std::vector<std::string>& packed);
  // The same from the packed items as the saved state holds them, Windows-1251 bytes, and
  // `savedLines`, when known, the lines that hold exactly them (tCountedItemsTaker::SavedLines).
  // Items in the form ForEachPackedItem writes are kept as they are: the entries are built
  // from them when first read, and the next save copies them.
  void UnpackAnsi(const std::vector<std::string_view>& packed, std::string_view savedLines = {});
  // Throws what UnpackAnsi of the same items throws, and keeps nothing: for a load that
  // refuses what a full one refuses without the history.
  static void CheckAnsi(const std::vector<std::string_view>& packed, std::string_view savedLines = {});

private:
  // A line of bytes_: [start, start + length).
  struct tSpan {
    uint32_t start = 0;
    uint32_t length = 0;
  };
  std::string_view LineAt(std::size_t index) const {
    return std::string_view(bytes_).substr(lines_[index].start, lines_[index].length);
  }
  // Keeps the saved lines up to date after line `index` was added.
  void PackAdded(std::size_t index);
  // Adds a line after the last ones while the entries are pending: its index, or nullopt
  // when it goes elsewhere.
  std::optional<int> AddPending(std::string_view line);
  void ForgetPacked();
  // Builds the entries from the packed items; throws before any change, as UnpackAnsi.
  void BuildEntries(const std::vector<std::string_view>& packed) const;
  // Builds the pending entries from the saved lines: before any entry is read.
  void Built() const;

  // All lines' bytes in one block, in the order they were added; lines_ keeps them sorted.
  // A long history then costs two allocations instead of one per entry. Built late from the
  // saved lines while pending_, hence mutable.
  mutable std::string bytes_;
  mutable std::vector<tSpan> lines_;
  // The packed items as the saved state's lines, once a save rendered them or a load took
  // them as they stand; dropped by any change but an entry added after the last, which
  // extends them.
  mutable std::optional<tRenderedCountedList> saved_;
  // True while the entries are only in saved_: pendingCount_ of them, the last one's line
  // lastLine_, the last lastRun_ of them that very line.
  mutable bool pending_ = false;
  int pendingCount_ = 0;
  std::string lastLine_;
  int lastRun_ = 0;
};

} // namespace pt
