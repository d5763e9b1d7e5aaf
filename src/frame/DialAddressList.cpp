/*
 * Collects dial addresses in the order they are added and writes the count and slots to a message
 * block.
 */
#include "frame/DialAddressList.h"

namespace pt {

std::optional<tDialAddress> tRMTDialAddressList::GetAddress(int32_t index) const {
  if (index < 0 || index >= count_)
    return std::nullopt;
  return slots_[static_cast<size_t>(index)];
}

void tRMTDialAddressList::AddAddress(const tDialAddress& address) {
  if (count_ >= kMaxCount)
    return;
  slots_[static_cast<size_t>(count_)] = address;
  ++count_;
}

void tRMTDialAddressList::WriteTo(BlockView& block, uint32_t offset) const {
  block.bytes(offset, kWireSize); // checks the whole area before writing any of it
  block.setI32(offset, count_);
  // Slots past the count are written too, including bytes left from before a Clear(). Slot 2
  // starts at offset + 806.
  for (size_t i = 0; i < slots_.size(); ++i)
    block.copyIn(offset + 4 + static_cast<uint32_t>(i) * tDialAddress::kSize, slots_[i].Bytes());
}

} // namespace pt
