/*
 * Checks the conversions between the order form's masked texts and their values, for durations
 * both ways and for dates and times from text. Blanks in a duration count as zero, while a blank
 * date or time is no value.
 */
#include "forms/model/OrderFieldTexts.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

TEST(ParseDuration, ReadsMinutesAndSecondsAndRefusesWhatIsNoDuration) {
  const struct {
    const char* text;
    // Minutes times 60 plus seconds, so 5 and 3 give 303; -1 marks a text that is refused. For
    // 99999999 minutes the product would not fit in int32_t.
    int32_t seconds;
  } cases[] = {
      {"  5м. 3с.", 303}, {"999м.59с.", 59999}, {"   м.  с.", 0},       {"м.с.", 0}, {"   м. 7с.", 7},
      {" 12м.  с.", 720}, {"  5м.", -1},        {"   5 3с.", -1},       {"", -1},    {" 1xм. 3с.", -1},
      {"  1м. 3xс.", -1}, {"  1с. 5м.", -1},    {"99999999м. 0с.", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseDuration(c.text), c.seconds) << c.text;
  }
}

TEST(DurationText, RightAlignsMinutesAndSecondsOrShowsBlanks) {
  EXPECT_EQ(DurationText(303), "  5м. 3с.");
  EXPECT_EQ(DurationText(0), "  0м. 0с.");
  // Not reversible: the blank text parses to 0, not back to -1.
  EXPECT_EQ(DurationText(-1), "   м.  с.");
  // 999 minutes and 59 seconds, the most that three and two digits can hold.
  EXPECT_EQ(ParseDuration(DurationText(59999)), 59999);
}

TEST(OrderDateAndTime, ReadDigitsWithBlanksAndRefuseImpossibleValues) {
  EXPECT_EQ(ParseOrderDate("03.02.2024"), EncodeDate(2024, 2, 3));
  EXPECT_EQ(ParseOrderDate(" 3. 2.2024"), EncodeDate(2024, 2, 3));
  EXPECT_EQ(ParseOrderDate("31.02.2024"), std::nullopt);
  EXPECT_EQ(ParseOrderDate("  .  .    "), std::nullopt);
  EXPECT_EQ(ParseOrderTime(" 9:05"), EncodeTime(9, 5, 0));
  EXPECT_EQ(ParseOrderTime("24:00"), std::nullopt);
  EXPECT_EQ(ParseOrderTime("  :  "), std::nullopt);
}

} // namespace
} // namespace pt
