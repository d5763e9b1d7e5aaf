#pragma once

// The time forms of tariff requests. Prices and duration limits are asked
// for the middle of a minute, so that every question within one minute is the
// same question; services are reported to the tariff subsystem to the second.
// Both count from the millisecond nearest to the time, so that a time exactly
// on a boundary (10:01:00) is not pulled into the previous minute or second by
// the binary representation of the date-time.

#include "rtl/DateTime.h"

namespace pt {

// (trunc(t * 1440) + 0.5) / 1440
TDateTime MiddleOfMinute(TDateTime t);

// The order blank's questions are asked for the first second of their minute:
// (trunc(t * 1440) + 1/60) / 1440
TDateTime TariffMinute(TDateTime t);

// trunc(t * 86400) / 86400
TDateTime CutToSecond(TDateTime t);

} // namespace pt
