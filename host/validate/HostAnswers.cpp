/*
 * Builds host handlers that accept every message and compute each payload byte from its offset,
 * leaving the block's header as it was.
 */
#include "HostAnswers.h"

#include <cstring>

namespace pthost::validate {

tHostServe FillingHost(std::function<uint8_t(std::size_t)> byte) {
  return [byte](uint32_t, uint32_t, uint8_t* block, int32_t* resultOut) -> uint8_t {
    if (resultOut != nullptr) {
      *resultOut = PT_OK;
    }
    // Stays 0 for a null block, so the loop below never touches it.
    uint32_t size = 0;
    if (block != nullptr) {
      std::memcpy(&size, block, sizeof size);
    }
    for (std::size_t at = PT_BLOCK_HEADER_SIZE; at < size; ++at) {
      block[at] = byte(at);
    }
    return 1;
  };
}

tHostServe SteadyHost() {
  return FillingHost([](std::size_t) { return uint8_t{0}; });
}

} // namespace pthost::validate
