#include "rtl/Format.h"

#include <gtest/gtest.h>

#include "rtl/ConvertError.h"

namespace pt {
namespace {

struct Case {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
}

TEST(Format, PatternsOfTheOrderTexts) {
  const std::string b32 = std::string(31, ' ') + "B";
  ExpectAll({
      {"%d:%2.2d", {5, 7}, "5:07"},
      {"%4d:%2.2dс.", {12, 3}, "  12:03с."},
      {"%4d:%2.2dс.", {12345, 59}, "12345:59с."},
      {"%4sм.%2sс.", {"", ""}, "    м.  с."},
      {"%4dм.%2dс.", {3, 7}, "   3м. 7с."},
      {"%-8s -> %s", {"12345", "Москва (123)"}, "12345    -> Москва (123)"},
      {"%-8s -> %s", {"123456789", "x"}, "123456789 -> x"},
      {"%-40s |%s-%s",
       {"строка", "Внеш.ДРВ", "Кат"},
       "строка                                   |Внеш.ДРВ-Кат"},
      {"%s (%s)", {"Тула", "123456"}, "Тула (123456)"},
      {"%-25s %s", {"ТУЛА", "4872"}, "ТУЛА                      4872"},
      {"%32s", {"123"}, "                             123"},
      {"%-s|%-s", {"ab", ""}, "ab|"},
      {"?\?\?(%2d)", {5}, "?\?\?( 5)"}, // escaped: "??(" is a trigraph
      {"?\?\?(%2d)", {123}, "?\?\?(123)"},
      {"тип услуги №%d", {7}, "тип услуги №7"},
      {"%s,%d", {"12.50000", 0}, "12.50000,0"},
      {"Код \"8%s\"не найден в базе данных!", {"4872"}, "Код \"84872\"не найден в базе данных!"},
      {"%s%32s%s%-s%32s%s",
       {"T", "B", "FFFFFFFF", "", "A", "FFFFFFFF"},
       ("T" + b32 + "FFFFFFFF" + std::string(31, ' ') + "AFFFFFFFF").c_str()},
  });
}

TEST(Format, CostCacheKey) {
  const std::string key = Format("%s%s%32s%s%-s%s", {"202401310931", IntToHex(60, 8), "84951234567",
                                                     IntToHex(-1, 8), "1,2", IntToHex(1, 1)});
  EXPECT_EQ(key, "2024013109310000003C" + std::string(21, ' ') + "84951234567FFFFFFFF1,21");
}

TEST(Format, IndexSpecifiersMoveTheArgumentCursor) {
  ExpectAll({
      {"%1:s", {"автоматика", "автоматике", 11}, "автоматике"},
      {"%0:s", {"заказа", "заказу", 12}, "заказа"},
      {"%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"},
      {"%d", {3725, 1, 2, 5}, "3725"}, // extra arguments are ignored
      {"%1:d:%2:2.2d:%3:2.2d", {3725, 1, 2, 5}, "1:02:05"},
  });
}

TEST(Format, WidthPrecisionAndJustification) {
  ExpectAll({
      {"%4d|%-4d|%.3d|%5.3d|%-5.3d|%d", {7, 7, -5, -5, 5, -12}, "   7|7   |-005| -005|005  |-12"},
      {"%5s|%-5s|%5.1s|%.2s", {"ab", "ab", "xyz", "abcd"}, "   ab|ab   |    x|ab"},
      {"%*d|%-*d", {4, 3, 4, 3}, "   3|3   "},
      {"%5s|%.3s", {"Ёжик", "Ёжик"}, " Ёжик|Ёжи"}, // widths count code-page characters
      {"%x|%X|%.4x|%u|%x", {3054, 3054, 255, -1, -1}, "BEE|BEE|00FF|4294967295|FFFFFFFF"},
      {"100%%", {}, "100%"},
  });
}

TEST(Format, FloatingPointAndMoney) {
  ExpectAll({
      {"%.2f|%.2f|%.2f|%.2f|%.1f|%.0f|%.0f",
       {2.675, 0.125, 1.005, 0.285, 0.05, 0.5, 2.5},
       "2.68|0.13|1.01|0.29|0.1|1|3"},
      {"%.2f|%.5f|%15.5f|%f", {12.5, 12.5, 12.5, -1234.5}, "12.50|12.50000|       12.50000|-1234.50"},
      {"%n|%.0n|%.1n", {-1234567.891, 999.5, 0.05}, "-1 234 567.89|1 000|0.1"},
      {"%m|%m|%m", {1234.5, -1234.5, 0.0}, "1 234.50 р.|-1 234.50 р.|0.00 р."},
      {"%m %s", {FormatArg::Money(12345000), "руб", 643}, "1 234.50 р. руб"},
      {"%m", {FormatArg::Money(1235)}, "0.12 р."},
      {"%m", {FormatArg::Money(1250)}, "0.13 р."},
      {"%.3e", {1.5}, "1.50E+000"},
      {"%g|%g|%g|%g|%.3g",
       {1234.5, 0.00001234, 1e20, 0.000001234, 1234.5},
       "1234.5|0.00001234|1E20|1.234E-6|1.23E3"},
  });
}

TEST(Format, CurrencyPlacementFollowsTheSettings) {
  FormatSettings settings = DefaultFormatSettings();
  settings.currencyString = "$";
  settings.currencyFormat = 0;
  EXPECT_EQ(Format("%m", {1.5}, settings), "$1.50");
  settings.currencyFormat = 2;
  settings.currencyDecimals = 0;
  EXPECT_EQ(Format("%m", {1.5}, settings), "$ 2");
}

TEST(Format, MalformedPatternsAndMismatchesRaise) {
  const std::vector<Case> bad = {
      {"%d", {"x"}, ""},     {"%s %s", {"x"}, ""},      {"%f", {1}, ""},          {"%s", {1}, ""},
      {"%", {1}, ""},        {"%5", {1}, ""},           {"%q", {1}, ""},          {"%3:s", {"a"}, ""},
      {"%*d", {"a", 1}, ""}, {"%*d", {2000000, 1}, ""}, {"%2000000s", {"x"}, ""},
  };
  for (const Case& c : bad)
    EXPECT_THROW(Format(c.format, c.args), ConvertError) << c.format;
}

TEST(Format, IntToHexShowsThirtyTwoBitsForSmallNegatives) {
  EXPECT_EQ(IntToHex(-1, 8), "FFFFFFFF");
  EXPECT_EQ(IntToHex(255, 1), "FF");
  EXPECT_EQ(IntToHex(4096, 2), "1000");
  EXPECT_EQ(IntToHex(0, 8), "00000000");
  EXPECT_EQ(IntToHex(1, 1), "1");
  EXPECT_EQ(IntToHex(INT64_C(-4294967297), 8), "FFFFFFFEFFFFFFFF");
}

TEST(Format, MoneyFixedTexts) {
  EXPECT_EQ(MoneyToStrFixed(123456, 2), "12.35");
  EXPECT_EQ(MoneyToStrFixed(-123450, 2), "-12.35");
  EXPECT_EQ(MoneyToStrFixed(5, 2), "0.00");
  EXPECT_EQ(MoneyToStrFixed(99950, 2), "10.00");
  EXPECT_EQ(MoneyToStrFixed(12, 0), "0");
  EXPECT_EQ(MoneyToStrFixed(125000, 5), "12.50000");
  EXPECT_EQ(MoneyToCurrencyText(12345678900), "1 234 567.89 р.");
}

} // namespace
} // namespace pt
