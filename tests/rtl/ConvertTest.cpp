/*
 * Pins down which texts the number parsers accept: an integer must be decimal from its first
 * character to its last, while a float may have blanks around it and an exponent, but needs a
 * point as its separator.
 */
#include "rtl/Convert.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

TEST(Convert, IntegersReadOnlyWhenWhollyDecimal) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"-17", true, -17},
      {"+5", true, 5},
      {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"1a", false, 0},
      {"+", false, 0},
      {"+-1", false, 0},
      {"$10", false, 0},
  };
  for (const Case& c : cases) {
    // Starts at a number that no row expects, so a parser that reports success without storing a
    // result fails the comparison below.
    int32_t value = 99;
    EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  EXPECT_EQ(StrToIntDef("x", -1), -1);
  EXPECT_EQ(StrToInt64Def("9223372036854775807", 0), INT64_MAX);
}

TEST(Convert, FloatsUseAPointWhateverTheLocale) {
  double value = 0;
  ASSERT_TRUE(TryStrToFloat(" 12.5 ", value));
  EXPECT_DOUBLE_EQ(value, 12.5);
  ASSERT_TRUE(TryStrToFloat("-1e3", value));
  EXPECT_DOUBLE_EQ(value, -1000);
  EXPECT_FALSE(TryStrToFloat("12,5", value));
  EXPECT_FALSE(TryStrToFloat("nan", value));
  EXPECT_FALSE(TryStrToFloat("", value));
  EXPECT_FALSE(TryStrToFloat("+-1", value));
}

} // namespace
} // namespace pt
