#pragma once

#include <cstdint>

namespace pt {

// The longest talk an order allows now, with the tariff's reason when it limits it.
struct tMaxDuration {
  int32_t seconds = -1; // -1: nothing was asked; 2147483645 or more: no limit
  int32_t reason = 0;
};

// Number texts from a value at or above this mean "no limit".
inline constexpr int32_t kUnlimitedSeconds = 0x7FFFFFFD;

} // namespace pt
