/*
 * Pins down how instants are reduced to a minute or a second: to the half minute, to second 1 of
 * the minute, or to the whole second below. Tables cover both edges of a minute within a small
 * tolerance, while exact comparisons cover results that must be bit-identical.
 */
#include "tariff/TariffTime.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

TDateTime At(int hour, int minute, int second, int ms = 0) {
  return EncodeDate(2024, 3, 15) + EncodeTime(hour, minute, second, ms);
}

TDateTime Middle(int hour, int minute) { return At(hour, minute, 30); }

TEST(TariffTime, MiddleOfMinuteKeepsTheMinuteOfEveryInstantInIt) {
  struct Case {
    TDateTime in;
    TDateTime expected;
  };
  const Case cases[] = {
      {At(10, 0, 0), Middle(10, 0)}, {At(10, 0, 59, 999), Middle(10, 0)},
      {At(10, 1, 0), Middle(10, 1)}, {At(23, 59, 59, 999), Middle(23, 59)},
      {At(0, 0, 0), Middle(0, 0)},
  };
  // The tolerance of 1e-9 day is about 0.09 ms, so an error of one millisecond still fails.
  for (const Case& c : cases)
    EXPECT_NEAR(MiddleOfMinute(c.in), c.expected, 1e-9) << c.in;
}

TEST(TariffTime, MiddleOfMinuteIsTheFormulaOfTheWholeMinute) {
  const TDateTime t = At(10, 1, 0);
  const double minutes = 2024.0; // any whole minute count gives the same form
  // Compared exactly: 2024 minutes must give 2024.5 / 1440 with no rounding residue.
  EXPECT_EQ(MiddleOfMinute(minutes / 1440.0), (minutes + 0.5) / 1440.0);
  EXPECT_NE(MiddleOfMinute(t), MiddleOfMinute(At(10, 0, 59)));
}

TEST(TariffTime, TariffMinuteIsTheFirstSecondOfTheMinuteOfEveryInstantInIt) {
  struct Case {
    TDateTime in;
    TDateTime expected;
  };
  const Case cases[] = {
      {At(10, 15, 0), At(10, 15, 1)},
      {At(10, 15, 50), At(10, 15, 1)},
      {At(10, 15, 59, 999), At(10, 15, 1)},
      {At(10, 16, 0), At(10, 16, 1)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TariffMinute(c.in), c.expected, 1e-9) << c.in;
  // Exact equality matters because a key that differs in its last bit would not match.
  EXPECT_EQ(TariffMinute(At(10, 15, 0)), TariffMinute(At(10, 15, 59))) << "one minute, one key";
}

TEST(TariffTime, CutToSecondDropsTheMilliseconds) {
  struct Case {
    TDateTime in;
    TDateTime expected;
  };
  // The 500 ms row tells cutting from rounding to the nearest second.
  const Case cases[] = {
      {At(10, 0, 0), At(10, 0, 0)},
      {At(10, 0, 59, 999), At(10, 0, 59)},
      {At(10, 1, 0, 1), At(10, 1, 0)},
      {At(10, 1, 0, 500), At(10, 1, 0)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CutToSecond(c.in), c.expected, 1e-9) << c.in;
}

TEST(TariffTime, CutToSecondIsExactForWholeSeconds) {
  // This is day 45350 plus 61 seconds; cutting a product that landed just below the whole number
  // would give 60.
  const double seconds = 3'918'240'061.0; // a whole second count of a date in 2024
  EXPECT_EQ(CutToSecond(seconds / 86400.0), seconds / 86400.0);
}

} // namespace
} // namespace pt
