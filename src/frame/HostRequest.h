#pragma once
// The shapes most outbound requests share, each with the caller's default for a request the
// host does not serve. Every block is built exactly as large as the message says.
#include <cstdint>
#include <string>

namespace pt {

// A block-less message (release, lock, form shown, ...). True when served.
bool NotifyHost(uint32_t handle, uint32_t code);
// A 13-byte block carrying one 32-bit value at +9.
bool TellHost(uint32_t handle, uint32_t code, int32_t value);
// A 13-byte block answered with a 32-bit value at +9.
int32_t AskHostInt(uint32_t handle, uint32_t code, int32_t defaultValue);
// A 13-byte block answered with a byte at +9.
uint8_t AskHostByte(uint32_t handle, uint32_t code, uint8_t defaultValue);
// A 17-byte block answered with a date-time at +9.
double AskHostDateTime(uint32_t handle, uint32_t code, double defaultValue);
// A block of `size` bytes with the capacity `chars` at +9, answered with a fixed text of
// `chars` characters at +13; empty when not served.
std::string AskHostText(uint32_t handle, uint32_t code, uint32_t size, uint32_t chars);

} // namespace pt
