#pragma once
// A hash map of small keys (integers, pointers) held in one array: open addressing with
// linear probing and backward-shift erase, so that inserting and erasing allocate nothing
// per entry. Many live blanks each hold a few entries; node-based maps leave the allocator
// merging hundreds of thousands of small pieces at shutdown.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace pt {

// The zero key (0, null) marks a free cell and cannot be stored.
template <typename Key, typename Value> class tFlatHashMap {
public:
  size_t Size() const { return size_; }

  // The value of the key, or null.
  Value* Find(Key key) {
    if (size_ == 0 || key == Key{})
      return nullptr;
    for (size_t cell = Home(key);; cell = Next(cell)) {
      if (cells_[cell].key == key)
        return &cells_[cell].value;
      if (cells_[cell].key == Key{})
        return nullptr;
    }
  }
  const Value* Find(Key key) const { return const_cast<tFlatHashMap*>(this)->Find(key); }
  bool Contains(Key key) const { return Find(key) != nullptr; }

  // Adds the key with its value; false, changing nothing, when the key is already held.
  bool Insert(Key key, Value value) {
    if (key == Key{})
      throw std::invalid_argument("the zero key cannot be stored");
    if (Contains(key))
      return false;
    if ((size_ + 1) * 2 > cells_.size())
      Rehash(cells_.empty() ? 16 : cells_.size() * 2);
    Place(key, std::move(value));
    ++size_;
    return true;
  }

  bool Erase(Key key) {
    if (size_ == 0 || key == Key{})
      return false;
    size_t hole = Home(key);
    while (cells_[hole].key != key) {
      if (cells_[hole].key == Key{})
        return false;
      hole = Next(hole);
    }
    // Moves back every later entry of the run whose home lies at or before the hole, so
    // that no look-up meets a free cell before its key.
    for (size_t cell = Next(hole); cells_[cell].key != Key{}; cell = Next(cell)) {
      const size_t home = Home(cells_[cell].key);
      if (Distance(home, cell) >= Distance(hole, cell)) {
        cells_[hole] = std::move(cells_[cell]);
        hole = cell;
      }
    }
    cells_[hole] = tCell{};
    --size_;
    return true;
  }

  void Clear() {
    cells_.clear();
    size_ = 0;
  }

  // Calls visit(key, value) for every entry, in no particular order.
  template <typename Visit> void ForEach(Visit&& visit) const {
    for (const tCell& cell : cells_)
      if (cell.key != Key{})
        visit(cell.key, cell.value);
  }

private:
  struct tCell {
    Key key{};
    Value value{};
  };

  size_t Home(Key key) const {
    constexpr uint64_t kFibonacci = 0x9E3779B97F4A7C15ull;
    if constexpr (std::is_pointer_v<Key>) {
      // Fibonacci hashing: the top bits of the product spread keys that differ in any bit.
      return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) * kFibonacci) >> (64 - shift_));
    } else {
      // Eight consecutive keys (handles issued in sequence) share neighbouring cells, so that
      // walking them in order touches few cache lines; groups are spread as above.
      const auto bits = static_cast<uint64_t>(key);
      const auto group = static_cast<size_t>(((bits >> 3) * kFibonacci) >> (64 - shift_));
      return (group + static_cast<size_t>(bits & 7)) & (cells_.size() - 1);
    }
  }
  size_t Next(size_t cell) const { return (cell + 1) & (cells_.size() - 1); }
  size_t Distance(size_t from, size_t to) const { return (to - from) & (cells_.size() - 1); }

  void Place(Key key, Value value) {
    size_t cell = Home(key);
    while (cells_[cell].key != Key{})
      cell = Next(cell);
    cells_[cell] = tCell{key, std::move(value)};
  }

  void Rehash(size_t cellCount) {
    std::vector<tCell> old(cellCount);
    old.swap(cells_);
    shift_ = std::countr_zero(cellCount);
    for (tCell& cell : old)
      if (cell.key != Key{})
        Place(cell.key, std::move(cell.value));
  }

  std::vector<tCell> cells_;
  size_t size_ = 0;
  int shift_ = 0;
};

} // namespace pt
