// Faults found by fuzzing the date-time arithmetic.
#include <gtest/gtest.h>

#include "rtl/DateTime.h"

namespace pt {
namespace {

// Before 1899-12-30 a value's fraction still counts forward from midnight, so adding
// seconds must move the time of day forward, not towards zero.
TEST(DateTimeRegression, IncSecondFollowsTheTimeLineBeforeDayZero) {
  struct Case {
    TDateTime from;
    int64_t seconds;
    TDateTime expected;
  };
  const Case cases[] = {
      {EncodeDateTime(1899, 12, 29, 6, 0, 0), 3600, EncodeDateTime(1899, 12, 29, 7, 0, 0)},
      {EncodeDateTime(1899, 12, 29, 23, 59, 59), 2, EncodeDateTime(1899, 12, 30, 0, 0, 1)},
      {EncodeDateTime(1899, 12, 30, 0, 0, 1), -2, EncodeDateTime(1899, 12, 29, 23, 59, 59)},
      {EncodeDateTime(24, 2, 29, 23, 0, 0), 3599, EncodeDateTime(24, 2, 29, 23, 59, 59)},
      {EncodeDateTime(2024, 1, 31, 23, 59, 30), 45, EncodeDateTime(2024, 2, 1, 0, 0, 15)},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(IncSecond(c.from, c.seconds), c.expected) << c.from << " + " << c.seconds << " s";
  }
}

} // namespace
} // namespace pt
