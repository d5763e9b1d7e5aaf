#pragma once
// The saved state an inbound command points to with a length and an offset.
#include <cstdint>
#include <optional>
#include <span>

#include "frame/Block.h"
#include "frame/CommandAnswer.h"

namespace pt {

// An empty span (no data) unless both length and offset are above 0; none when the area
// does not lie inside the block after the message's fixed fields (`fixedSize` bytes).
inline std::optional<std::span<const uint8_t>> SavedStateArea(const BlockView& block, int32_t length,
                                                              int32_t offset, uint32_t fixedSize) {
  if (length <= 0 || offset <= 0)
    return std::span<const uint8_t>();
  if (!AreaInBlock(block, offset, length, fixedSize))
    return std::nullopt;
  return block.bytes(static_cast<uint32_t>(offset), static_cast<uint32_t>(length));
}

} // namespace pt
