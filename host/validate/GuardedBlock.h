#pragma once
// A message block whose last byte touches an inaccessible page, with a filled margin before
// it: reading or writing past the end faults at once, and a write before the start or into
// a part of the block that must stay as it was shows when the bytes are compared afterwards.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pthost::validate {

class tGuardedBlock {
public:
  static constexpr std::size_t kMargin = 64;

  // `size` bytes (may be 0), every byte filled with `fill`; the size field is not written.
  explicit tGuardedBlock(std::size_t size, uint8_t fill = 0xA5);
  ~tGuardedBlock();
  tGuardedBlock(const tGuardedBlock&) = delete;
  tGuardedBlock& operator=(const tGuardedBlock&) = delete;

  uint8_t* Data() { return block_; }
  const uint8_t* Data() const { return block_; }
  std::size_t Size() const { return size_; }

  void SetU32(std::size_t offset, uint32_t value);
  uint32_t U32(std::size_t offset) const;
  void SetBytes(std::size_t offset, const std::string& bytes);

  // Remembers the margin and the block as they are now.
  void Snapshot();
  // The first changed byte outside the allowed ranges ([from, to) within the block) since
  // Snapshot, as "offset N" ("margin -N" before the block); empty when nothing changed.
  std::string ChangedOutside(const std::vector<std::pair<std::size_t, std::size_t>>& allowed) const;

private:
  uint8_t* mapping_ = nullptr;
  std::size_t mappingSize_ = 0;
  uint8_t* block_ = nullptr;
  std::size_t size_ = 0;
  std::vector<uint8_t> before_;
};

} // namespace pthost::validate
