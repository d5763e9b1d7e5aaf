#pragma once

// Locale conventions used by the Format family and the date-time formatter.

#include <array>
#include <string>

namespace pt {

struct FormatSettings {
  char decimalSeparator = '.';
  char thousandSeparator = ' ';
  char dateSeparator = '.';
  char timeSeparator = ':';
  std::string currencyString = "р.";
  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $" (the toolkit's positive currency formats).
  int currencyFormat = 3;
  int currencyDecimals = 2;
  std::string shortDateFormat = "DD.MM.YYYY";
  std::string longDateFormat = "D MMMM YYYY";
  std::string shortTimeFormat = "HH:NN";
  std::string longTimeFormat = "HH:NN:SS";
  std::array<std::string, 12> shortMonthNames;
  std::array<std::string, 12> longMonthNames;     // nominative: "январь"
  std::array<std::string, 12> genitiveMonthNames; // in dates: "31 января 2024"
  std::array<std::string, 7> shortDayNames;       // Sunday first
  std::array<std::string, 7> longDayNames;
};

// Russian defaults: decimal ".", thousands " ", date ".", money "1 234.50 р.".
const FormatSettings& DefaultFormatSettings();

} // namespace pt
