/*
 * Exercises date-time values held as a double: whole days from a day zero, with the time of day as
 * the fraction. Calendar parts are encoded into such values, then decoded, formatted, truncated,
 * shifted and compared, and text stamps are parsed back into them. Exact comparison is used mostly
 * for whole days and unchanged values, and a tolerant one where fractions are computed. The last
 * test replaces the clock, which is state shared by the process's calls to Now and Today, so fake
 * clocks must end in reverse order of their creation.
 */
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <tuple>

#include "rtl/ConvertError.h"
#include "rtl/Format.h"

namespace pt {
namespace {

// One millisecond as a fraction of a day: 24 * 60 * 60 * 1000 = 86,400,000 of them.
constexpr double kMs = 1.0 / 86'400'000.0;

TEST(DateTime, SerialNumbersCountDaysFrom30December1899) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  // 31 December is day 1, so 1 January is day 2.
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2024, 1, 31), 45322.0);
  EXPECT_EQ(EncodeDate(1899, 12, 29), -1.0);
  EXPECT_DOUBLE_EQ(EncodeTime(18, 0, 0), 0.75);
}

TEST(DateTime, ValuesOutsideTheCalendarAreRefused) {
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
  EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465.0);
  // Noon of the last day is still inside, so the upper limit is the end of that day and not its
  // midnight.
  EXPECT_EQ(DecodeDateTime(2958465.5).year, 9999);
  // NaN compares false with everything, so a check that only looks for "too small" or "too large"
  // would let it through. The last two values are the first whole days outside the calendar.
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, 2958466.0, -693594.0}) {
    EXPECT_THROW(DecodeDateTime(bad), ConvertError) << bad;
    EXPECT_THROW(FormatDateTime("DD.MM.YYYY", bad), ConvertError) << bad;
    EXPECT_THROW(SecondsBetween(bad, 0), ConvertError) << bad;
  }
}

// Encoding and every conversion share one range: a value that encodes decodes to its parts,
// at every hour of the first and the last day (0001-01-01 09:00 once encoded but failed).
TEST(DateTime, WhatEncodesDecodesAtBothEndsOfTheCalendar) {
  for (const int year : {1, 9999}) {
    const int month = year == 1 ? 1 : 12;
    const int day = year == 1 ? 1 : 31;
    for (int hour = 0; hour < 24; ++hour) {
      // The first and the last millisecond of each hour. In year 1 later hours are smaller
      // numbers: 09:00 on the first day is -693593.375, so a plain lower limit of -693593 would
      // refuse all but midnight.
      for (const auto& [minute, second, ms] : {std::tuple{0, 0, 0}, {59, 59, 999}}) {
        const std::optional<TDateTime> value = TryEncodeDateTime(year, month, day, hour, minute, second, ms);
        ASSERT_TRUE(value) << year << " " << hour;
        EXPECT_TRUE(IsDateTimeInRange(*value));
        const DateTimeParts parts = DecodeDateTime(*value);
        EXPECT_EQ(parts.year, year);
        EXPECT_EQ(parts.hour, hour);
        EXPECT_EQ(parts.minute, minute);
        EXPECT_EQ(parts.millisecond, ms);
        // Skips the eight date digits to reach the hour, which also requires year 1 to be padded
        // to "0001".
        EXPECT_EQ(FormatDateTime("YYYYMMDDHH", *value).substr(8), Format("%2.2d", {hour}));
      }
    }
  }
  // Just outside: the day before the first and the day after the last, also as a rounded
  // last millisecond.
  for (const double outside : {-693594.0, -693593.9999999999, 2958466.0, 2958465.9999999999}) {
    // -693593.9999999999 is only about a hundredth of a millisecond from -693594, so rounding
    // carries it onto the refused day.
    EXPECT_FALSE(IsDateTimeInRange(outside)) << outside;
    EXPECT_THROW(DecodeDateTime(outside), ConvertError) << outside;
  }
}

// The Try forms return an empty result where the plain forms throw. A century year is a leap year
// only when divisible by 400, so 2000 has a 29 February and 1900 has none.
TEST(DateTime, InvalidPartsAreRefused) {
  EXPECT_TRUE(TryEncodeDate(2024, 2, 29));
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29));
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29));
  EXPECT_TRUE(TryEncodeDate(2000, 2, 29));
  EXPECT_FALSE(TryEncodeDate(2024, 13, 1));
  EXPECT_FALSE(TryEncodeDate(2024, 4, 31));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000));
  EXPECT_FALSE(TryEncodeDateTime(2024, 1, 31, 9, 61, 0));
  EXPECT_THROW(EncodeDate(2024, 0, 1), ConvertError);
  EXPECT_THROW(EncodeDateTime(2024, 1, 1, -1, 0, 0), ConvertError);
}

TEST(DateTime, DecodeRoundsToTheMillisecond) {
  const TDateTime t = EncodeDateTime(2024, 1, 31, 9, 30, 5, 7);
  const DateTimeParts p = DecodeDateTime(t);
  EXPECT_EQ(p.year, 2024);
  EXPECT_EQ(p.month, 1);
  EXPECT_EQ(p.day, 31);
  EXPECT_EQ(p.hour, 9);
  EXPECT_EQ(p.minute, 30);
  EXPECT_EQ(p.second, 5);
  EXPECT_EQ(p.millisecond, 7);
  EXPECT_EQ(p.dayOfWeek, 4); // Wednesday, Sunday = 1

  // Just below a second boundary reads as that second, not the one before.
  const DateTimeParts q = DecodeDateTime(EncodeDateTime(2024, 1, 31, 9, 30, 5) - 0.2 * kMs);
  // The value stands for 9:30:04.9998; cutting it off would give second 4 and 999 ms.
  EXPECT_EQ(q.second, 5);
  EXPECT_EQ(q.millisecond, 0);
  // Just below midnight rolls over to the next day.
  const DateTimeParts r = DecodeDateTime(EncodeDate(2024, 12, 31) + 1 - 0.2 * kMs);
  // The rounding has to happen before the date is split off, or the carry from 23:59:59.9998 could
  // not reach the day, month and year.
  EXPECT_EQ(r.year, 2025);
  EXPECT_EQ(r.day, 1);
  EXPECT_EQ(r.hour, 0);
}

TEST(DateTime, NegativeValuesKeepTheTimeAsAPositiveFraction) {
  // The whole part -1 gives 29 December and the fraction 0.25, its sign dropped, gives 06:00.
  // Rounding down to -2 instead would give 18:00 on 28 December.
  const DateTimeParts p = DecodeDateTime(-1.25);
  EXPECT_EQ(p.year, 1899);
  EXPECT_EQ(p.month, 12);
  EXPECT_EQ(p.day, 29);
  EXPECT_EQ(p.hour, 6);
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0), -1.25);
}

TEST(DateTime, TruncationAndArithmetic) {
  const TDateTime t = EncodeDateTime(2024, 1, 31, 9, 30, 5, 999);
  EXPECT_EQ(DateOf(t), EncodeDate(2024, 1, 31));
  EXPECT_DOUBLE_EQ(TimeOf(t), EncodeTime(9, 30, 5, 999));
  // The 999 ms are dropped, not rounded up to second 6.
  EXPECT_DOUBLE_EQ(TruncToSecond(t), EncodeDateTime(2024, 1, 31, 9, 30, 5));
  EXPECT_DOUBLE_EQ(TruncToMinute(t), EncodeDateTime(2024, 1, 31, 9, 30, 0));
  EXPECT_DOUBLE_EQ(IncSecond(t, 3600), EncodeDateTime(2024, 1, 31, 10, 30, 5, 999));
  EXPECT_EQ(IncDay(t, 1), t + 1);
}

TEST(DateTime, SecondsBetweenIsImmuneToBinaryFractions) {
  const TDateTime a = EncodeDateTime(2024, 1, 31, 9, 30, 0);
  TDateTime b = a;
  for (int i = 0; i < 5; ++i)
    b += 1.0 / 86400.0; // accumulates rounding error
  // The summed difference may come out slightly under 5 seconds, and cutting that off would give
  // 4. The swapped call shows that the result carries no sign.
  EXPECT_EQ(SecondsBetween(a, b), 5);
  EXPECT_EQ(SecondsBetween(b, a), 5);
  // 999 ms is not yet a whole second and counts as 0, while 0.9999 s is 999.9 ms, which becomes
  // 1000 ms and so counts as 1.
  EXPECT_EQ(SecondsBetween(a, a + 0.999 / 86400.0), 0);
  EXPECT_EQ(SecondsBetween(a, a + 0.9999 / 86400.0), 1); // rounds to the millisecond first
  EXPECT_EQ(MilliSecondsBetween(a, IncSecond(a, -2)), 2000);
}

TEST(DateTime, TimeStampParserFallsBackOnAnythingInvalid) {
  // Differs from each valid result in the table, including 0.0, so a refused text can't be
  // mistaken for a parsed one.
  const TDateTime fallback = 12345.5;
  const TDateTime expected = EncodeDateTime(2024, 1, 31, 9, 30, 5);
  struct Case {
    const char* text;
    TDateTime result;
  };
  // Parts are cut by position, 4 digits for the year and then 2 for each other part. Thirteen
  // characters therefore still leave a seconds part "0", twelve leave none, and "2024-131093005"
  // yields the month "-1", which is out of range.
  const Case cases[] = {
      {"20240131093005", expected},
      {"  20240131093005\r\n", expected},
      {"2024013109300", EncodeDateTime(2024, 1, 31, 9, 30, 0)}, // last part "0"
      {"20240131 93005", expected},                             // parts are trimmed
      {"18991230000000", 0.0},
      {"", fallback},
      {"   ", fallback},
      {"202401310930", fallback},   // seconds missing
      {"20240230093005", fallback}, // 30 February
      {"20240131243005", fallback}, // hour 24
      {"2024013109306x", fallback},
      {"2024-131093005", fallback},
      {"abcdefghijklmn", fallback},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ParseTimeStamp14(c.text, fallback), c.result) << c.text;
}

TEST(DateTime, TimeStampRoundTripsToTheSecond) {
  // The 600 ms sit in the last second of a year: formatting that rounded to seconds would carry
  // the text into 2032.
  const TDateTime t = EncodeDateTime(2031, 12, 31, 23, 59, 59, 600);
  const TDateTime back = ParseTimeStamp14(FormatDateTime("YYYYMMDDHHNNSS", t), 0);
  EXPECT_DOUBLE_EQ(back, TruncToSecond(t));
}

TEST(DateTime, FakeClocksNestAndRestore) {
  const TDateTime first = EncodeDateTime(2024, 1, 31, 9, 30, 5);
  ScopedFakeClock outer(first);
  EXPECT_EQ(Now(), first);
  {
    ScopedFakeClock inner(EncodeDate(2020, 1, 1));
    EXPECT_EQ(Now(), EncodeDate(2020, 1, 1));
    // Moves only the inner clock: 90 seconds after midnight is 00:01:30, and the outer clock's
    // time is unchanged once the block ends.
    inner.AdvanceSeconds(90);
    EXPECT_DOUBLE_EQ(Now(), EncodeDateTime(2020, 1, 1, 0, 1, 30));
  }
  EXPECT_EQ(Now(), first);
  EXPECT_EQ(Today(), EncodeDate(2024, 1, 31));
  // The outer clock can be set again after an inner one has come and gone.
  outer.Set(first + 1);
  EXPECT_EQ(Now(), first + 1);
}

} // namespace
} // namespace pt
