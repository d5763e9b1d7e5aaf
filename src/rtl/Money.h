#pragma once

// Money: signed 64-bit fixed point in 1/10000 of the currency unit. A sum that the 64 bits
// cannot hold is clamped to the nearest limit instead of wrapping round: an order that reached
// a limit keeps a sum far beyond anything an account can pay, never one of the other sign.

#include <cstdint>
#include <limits>

namespace pt {

inline constexpr int64_t kMoneyMax = std::numeric_limits<int64_t>::max();
inline constexpr int64_t kMoneyMin = std::numeric_limits<int64_t>::min();

// a + b, clamped to the limits.
constexpr int64_t AddMoney(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b < 0 ? kMoneyMin : kMoneyMax;
  return sum;
}

} // namespace pt
