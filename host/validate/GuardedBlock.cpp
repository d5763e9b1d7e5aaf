/*
 * Builds a message block in its own memory mapping and finds stray writes by comparing the block
 * with an earlier copy. The accessors do not check their offsets, so callers must stay within
 * Size(). Snapshot belongs after the block is filled and before the module is called; without it
 * ChangedOutside has nothing to compare and reports no change.
 */
#include "GuardedBlock.h"

#include <bit>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace pthost::validate {

tGuardedBlock::tGuardedBlock(std::size_t size, uint8_t fill) : size_(size) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // Rounds block and margin up to whole pages. With 4096-byte pages, a size of 100 gives 4096 and
  // the block starts at 3996; a size of 4050 needs 4114 and gives 8192.
  const std::size_t used = ((size + kMargin + page - 1) / page) * page;
  mappingSize_ = used + page;
  void* mapping = ::mmap(nullptr, mappingSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    throw std::bad_alloc();
  }
  mapping_ = static_cast<uint8_t*>(mapping);
  ::mprotect(mapping_ + used, page, PROT_NONE);
  std::memset(mapping_, fill, used);
  block_ = mapping_ + used - size;
}

tGuardedBlock::~tGuardedBlock() { ::munmap(mapping_, mappingSize_); }

void tGuardedBlock::SetU32(std::size_t offset, uint32_t value) {
  // Message blocks are little-endian, as is every machine this host runs on.
  static_assert(std::endian::native == std::endian::little);
  std::memcpy(block_ + offset, &value, sizeof value);
}

uint32_t tGuardedBlock::U32(std::size_t offset) const {
  uint32_t value = 0;
  std::memcpy(&value, block_ + offset, sizeof value);
  return value;
}

void tGuardedBlock::SetBytes(std::size_t offset, const std::string& bytes) {
  std::memcpy(block_ + offset, bytes.data(), bytes.size());
}

void tGuardedBlock::Snapshot() { before_.assign(block_ - kMargin, block_ + size_); }

std::string
tGuardedBlock::ChangedOutside(const std::vector<std::pair<std::size_t, std::size_t>>& allowed) const {
  for (std::size_t i = 0; i < before_.size(); ++i) {
    if (before_[i] == block_[static_cast<std::ptrdiff_t>(i) - static_cast<std::ptrdiff_t>(kMargin)]) {
      continue;
    }
    // The copy starts with the margin, so index 0 is "margin -64" and index 64 is offset 0. No
    // allowed range can excuse a change here.
    if (i < kMargin) {
      return "margin -" + std::to_string(kMargin - i);
    }
    const std::size_t offset = i - kMargin;
    bool inside = false;
    for (const auto& [from, to] : allowed) {
      inside = inside || (offset >= from && offset < to);
    }
    if (!inside) {
      return "offset " + std::to_string(offset);
    }
  }
  return {};
}

} // namespace pthost::validate
