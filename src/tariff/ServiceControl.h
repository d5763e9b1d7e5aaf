#pragma once
// The control text of an allowed service: an optional "!" and a priority
// number, or a run of flag characters ("@" 1, "^" 2, "~" 4). A control text
// with a priority carries no flags.

#include <cstdint>
#include <string_view>

namespace pt {

struct tServiceControl {
  std::uint8_t number = 0; // low 8 bits of the priority; 0 when unreadable
  std::int32_t flags = 0;
};

tServiceControl ParseServiceControl(std::string_view control);

// The object value a service carries in the list of allowed services:
// flags + number * 256 + code * 65536, as a 32-bit value.
std::int32_t ServiceObjectValue(std::uint16_t code, const tServiceControl& control);

} // namespace pt
