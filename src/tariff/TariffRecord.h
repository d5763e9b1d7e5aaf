#pragma once
// A tariff request record in the sender's memory: zero-filled, its size at 0.
// Unlike a message block it can be returned and moved, since its view is made
// on demand instead of being kept beside the bytes.

#include "frame/Block.h"

#include <cstdint>
#include <vector>

namespace pt {

class tTariffRecord {
public:
  explicit tTariffRecord(std::uint32_t size);

  BlockView view() { return BlockView(bytes_.data(), size()); }
  // The view type has no read-only form; this one is only read through.
  BlockView view() const { return BlockView(const_cast<std::uint8_t*>(bytes_.data()), size()); }
  std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
  std::vector<std::uint8_t> bytes_;
};

} // namespace pt
