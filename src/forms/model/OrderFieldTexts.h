#pragma once

// The texts of the order form's masked fields: ordered date, time and duration.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/DateTime.h"

namespace pt {

// "  5м. 3с." → 303 seconds. Minutes and seconds may each be blank (0); a missing "м." or
// "с.", or a part that is no number, gives -1.
int32_t ParseDuration(std::string_view text);
// The duration field's text: minutes and seconds right-aligned in the field's three minute
// and two second places, blanks for a negative value. Like any masked text it keeps the
// right-most minute digits, so 1000 minutes or more cannot be shown.
std::string DurationText(int32_t seconds);

// "DD.MM.YYYY" with blanks for missing digits; none when it names no valid date.
std::optional<TDateTime> ParseOrderDate(std::string_view text);
// "HH:MM" (a blank for a missing first hour digit); none when it names no valid time of day.
std::optional<TDateTime> ParseOrderTime(std::string_view text);

} // namespace pt
