#pragma once
// The dial addresses of one side of a blank. Wire form (4415 bytes): the count as a 32-bit
// integer, then eleven 401-byte slots exactly as stored. Only the first `count` slots hold
// entries; at most ten are ever filled, the rest keep whatever they held.
#include <array>
#include <cstdint>
#include <optional>

#include "frame/Block.h"
#include "frame/DialAddress.h"

namespace pt {

class tRMTDialAddressList {
public:
  static constexpr int32_t kMaxCount = 10;
  static constexpr int32_t kSlots = 11;
  static constexpr uint32_t kWireSize = 4 + kSlots * tDialAddress::kSize;

  tRMTDialAddressList() = default;

  // count := 0; the slots keep their bytes.
  void Clear() { count_ = 0; }
  int32_t Count() const { return count_; }
  // The address in the slot, none when the index is outside [0, count).
  std::optional<tDialAddress> GetAddress(int32_t index) const;
  // Appends while there are fewer than ten entries; does nothing otherwise.
  void AddAddress(const tDialAddress& address);

  // Writes the wire form at `offset` of the block.
  void WriteTo(BlockView& block, uint32_t offset) const;

private:
  int32_t count_ = 0;
  std::array<tDialAddress, kSlots> slots_{};
};

} // namespace pt
