#include "tariff/TariffTime.h"

#include <cmath>
#include <cstdint>

namespace pt {

namespace {

constexpr double kMsPerDay = kSecondsPerDay * 1000.0;

// Whole units of msPerUnit milliseconds in t; integer division truncates
// toward zero as the formulas do.
std::int64_t WholeUnits(TDateTime t, std::int64_t msPerUnit) {
  return std::llround(t * kMsPerDay) / msPerUnit;
}

} // namespace

TDateTime MiddleOfMinute(TDateTime t) {
  return (static_cast<double>(WholeUnits(t, 60000)) + 0.5) / kMinutesPerDay;
}

TDateTime TariffMinute(TDateTime t) { return IncSecond(TruncToMinute(t), 1); }

TDateTime CutToSecond(TDateTime t) { return static_cast<double>(WholeUnits(t, 1000)) / kSecondsPerDay; }

} // namespace pt
