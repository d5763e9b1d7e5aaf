#pragma once
// What an inbound command answers, and the checks every command applies to its block.
#include <cstdint>
#include <optional>

#include <pt/plugin_api.h>

#include "frame/Block.h"

namespace pt {

struct tAnswer {
  bool result = false;
  int32_t code = PT_ERR_NOT_HANDLED;
};

inline constexpr tAnswer kDone{true, PT_OK};

inline tAnswer Refused(int32_t code) { return {false, code}; }

// The size check of a command with a minimum block size: a null block gives code 2, a block
// smaller than `minSize` code 7; none when the command may go on.
inline std::optional<tAnswer> SizeRefusal(const BlockView* block, uint32_t minSize) {
  if (!block)
    return Refused(PT_ERR_NO_BLOCK);
  if (minSize > block->capacity())
    return Refused(PT_ERR_SIZE);
  return std::nullopt;
}

// An out-of-line area named by the host: inside the block and after the message's fixed
// fields (`fixedSize` bytes), so that what is written there cannot change the header or a
// field of the message.
inline bool AreaInBlock(const BlockView& block, int32_t offset, int64_t length, uint32_t fixedSize) {
  return offset >= 0 && static_cast<uint32_t>(offset) >= fixedSize && block.contains(offset, length);
}

} // namespace pt
