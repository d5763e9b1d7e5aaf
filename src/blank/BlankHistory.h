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
// parts read as numbers but make no valid date and hour: the saved state is damaged, so its
// load fails as a whole.
class tHistoryError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class tBlankHistory {
public:
  // The saved state's key prefix of the packed items.
  static constexpr std::string_view kKeyPrefix = "H.";

  int Count() const { return static_cast<int>(lines_.size()); }
  void Clear() {
    bytes_.clear();
    lines_.clear();
    saved_.reset();
  }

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
  // an hour line whose readable parts make no valid date and hour throws tHistoryError.
  void Unpack(const std::vector<std::string>& packed);
  // The same from the packed items as the saved state holds them, Windows-1251 bytes.
  void UnpackAnsi(const std::vector<std::string_view>& packed);
  // Throws tHistoryError where UnpackAnsi would, building nothing; the items' order does not
  // matter, nor do missing ones.
  static void CheckPacked(const std::vector<std::string_view>& packed);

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

  // All lines' bytes in one block, in the order they were added; lines_ keeps them sorted.
  // A long history then costs two allocations instead of one per entry.
  std::string bytes_;
  std::vector<tSpan> lines_;
  // The packed items as the saved state's lines, once a save rendered them; dropped by any
  // change but an entry added after the last, which extends them.
  mutable std::optional<tRenderedCountedList> saved_;
};

} // namespace pt
