/*
 * Wraps SendToHost for the common block shapes. A value sits at +9, right after the 9-byte header,
 * so 13 bytes carry a 32-bit value and 17 a double. The answer overwrites the request in the same
 * block and is read only after success.
 */
#include "frame/HostRequest.h"

#include "frame/Block.h"
#include "frame/HostLink.h"

namespace pt {

bool NotifyHost(uint32_t handle, uint32_t code) { return SendToHost(handle, code, nullptr); }

bool TellHost(uint32_t handle, uint32_t code, int32_t value) {
  Block block(13);
  block.view().setI32(9, value);
  return SendToHost(handle, code, &block.view());
}

int32_t AskHostInt(uint32_t handle, uint32_t code, int32_t defaultValue) {
  Block block(13);
  return SendToHost(handle, code, &block.view()) ? block.view().i32(9) : defaultValue;
}

uint8_t AskHostByte(uint32_t handle, uint32_t code, uint8_t defaultValue) {
  Block block(13);
  return SendToHost(handle, code, &block.view()) ? block.view().u8(9) : defaultValue;
}

double AskHostDateTime(uint32_t handle, uint32_t code, double defaultValue) {
  Block block(17);
  return SendToHost(handle, code, &block.view()) ? block.view().f64(9) : defaultValue;
}

// The caller must pass a size that holds the text at +13 as well as the capacity at +9.
std::string AskHostText(uint32_t handle, uint32_t code, uint32_t size, uint32_t chars) {
  Block block(size);
  block.view().setI32(9, static_cast<int32_t>(chars));
  return SendToHost(handle, code, &block.view()) ? block.view().fixedText(13, chars) : std::string();
}

} // namespace pt
