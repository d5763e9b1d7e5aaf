/*
 * Checks 64-bit money amounts that count ten-thousandths of a unit, so 125000 stands for 12.5:
 * writing them as text, reading them back and adding them. The text and sum cases go out to both
 * ends of int64_t, where a plain negation or addition would overflow.
 */
#include <gtest/gtest.h>

#include "rtl/Format.h"
#include "rtl/Money.h"

namespace pt {
namespace {

TEST(MoneyText, HasExactlyFiveDecimals) {
  struct Case {
    int64_t money;
    const char* text;
  };
  const Case cases[] = {
      {125000, "12.50000"},
      {0, "0.00000"},
      {1, "0.00010"},
      {-125000, "-12.50000"},
      {-1, "-0.00010"},
      {INT64_MAX, "922337203685477.58070"},
      {INT64_MIN, "-922337203685477.58080"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MoneyToText(c.money), c.text) << c.money;
}

// The digits past the fourth decimal decide the rounding: 0.00015 is 1.5 units and 0.00025 is 2.5,
// and both give 2, while 0.000251 is past the half and gives 3.
TEST(MoneyText, ReadingRoundsHalvesToEven) {
  struct Case {
    const char* text;
    int64_t money;
  };
  const Case cases[] = {
      {"12.5", 125000},
      {" 12.50000", 125000},
      {"12.50000\t", 125000},
      {"0", 0},
      {"-3", -30000},
      {"+3", 30000},
      {".5", 5000},
      {"5.", 50000},
      {"0.00005", 0},
      {"0.00015", 2},
      {"0.00025", 2},
      {"0.000251", 3},
      {"-0.00015", -2},
      {"-0.00025", -2},
      {"1.23456789", 12346},
      {"1e2", 1000000},
      {"2.5E-4", 2},
      {"922337203685477.5807", INT64_MAX},
      {"-922337203685477.5808", INT64_MIN},
  };
  for (const Case& c : cases) {
    // A value no case expects, so a read that returns true without storing anything still fails.
    int64_t money = 99;
    ASSERT_TRUE(MoneyFromText(c.text, money)) << c.text;
    EXPECT_EQ(money, c.money) << c.text;
  }
}

TEST(MoneyText, UnreadableTextLeavesTheValue) {
  for (const char* text :
       {"", " ", "abc", "12,5", "1.2.3", "-", ".", "1e", "922337203685477.5808", "1e400", "0x10"}) {
    int64_t money = 77;
    EXPECT_FALSE(MoneyFromText(text, money)) << text;
    EXPECT_EQ(money, 77) << text;
  }
}

TEST(MoneyText, RoundTrips) {
  for (int64_t money :
       {INT64_C(0), INT64_C(1), INT64_C(-1), INT64_C(125000), INT64_C(-987654321), INT64_MAX, INT64_MIN}) {
    int64_t back = 0;
    ASSERT_TRUE(MoneyFromText(MoneyToText(money), back));
    EXPECT_EQ(back, money);
  }
}

// Opposite signs cannot overflow: kMoneyMax + kMoneyMin gives -1, not a limit. Both orders of a
// pair are added, as the clamp must not depend on the order.
TEST(MoneySum, StopsAtTheLimitsInsteadOfWrapping) {
  struct Case {
    int64_t a, b, sum;
  };
  for (const Case c : {Case{12, -5, 7}, Case{kMoneyMax, 0, kMoneyMax}, Case{kMoneyMax, 1, kMoneyMax},
                       Case{kMoneyMax, kMoneyMax, kMoneyMax}, Case{kMoneyMin, -1, kMoneyMin},
                       Case{kMoneyMin, kMoneyMin, kMoneyMin}, Case{kMoneyMax, kMoneyMin, -1},
                       Case{kMoneyMax - 10, 10, kMoneyMax}}) {
    EXPECT_EQ(AddMoney(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(AddMoney(c.b, c.a), c.sum) << c.b << " + " << c.a;
  }
}

} // namespace
} // namespace pt
