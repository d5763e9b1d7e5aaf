#pragma once

#include <cstdint>

#include "tariff/SessionRecords.h"

namespace pt {

// Prices of an order's talk of a given length before it happens: side B with the services, and
// the total with side A; -10000 each when unknown.
struct tCostEstimate {
  int64_t bCost = kNoCost;
  int64_t total = kNoCost;
};

} // namespace pt
