/*
 * Converts between money counts and decimal text in integer arithmetic only, rounding to cents
 * when formatting but keeping all four decimals when parsing.
 */
#include "core/base/Money.h"

#include <cstdio>
#include <cstdlib>

namespace pthost {

std::string FormatMoney(Money value) {
  const bool negative = value < 0;
  // Magnitude as unsigned so that the smallest value does not overflow; half a cent rounds
  // away from zero.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  constexpr uint64_t kPerCent = kMoneyUnit / 100;
  // With 100 units to the cent, 12345 leaves 45 and gives "1.23", while 12350 leaves 50 and gives
  // "1.24".
  const uint64_t cents = magnitude / kPerCent + (magnitude % kPerCent >= kPerCent / 2 ? 1 : 0);
  char text[40];
  // The sign is dropped when the amount rounds to nothing: -49 gives "0.00".
  std::snprintf(text, sizeof text, "%s%llu.%02llu", negative && cents != 0 ? "-" : "",
                static_cast<unsigned long long>(cents / 100), static_cast<unsigned long long>(cents % 100));
  return text;
}

std::optional<Money> ParseMoney(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Fourteen digits keep the scaled value below 10^18, well inside 64 bits. Both ".5" and "5." are
  // refused.
  if (whole.empty() || whole.size() > 14 || fraction.size() > 4 ||
      (point != std::string_view::npos && fraction.empty()))
    return std::nullopt;
  Money value = 0;
  for (const char c : whole) {
    if (c < '0' || c > '9')
      return std::nullopt;
    value = value * 10 + (c - '0');
  }
  Money cents = 0;
  // Missing decimals count as zeros: "12.5" reads 5000 here and becomes 125000.
  for (size_t i = 0; i < 4; ++i) {
    const char c = i < fraction.size() ? fraction[i] : '0';
    if (c < '0' || c > '9')
      return std::nullopt;
    cents = cents * 10 + (c - '0');
  }
  value = value * kMoneyUnit + cents;
  // The sign is applied last, so "-0.5" becomes -5000 although its whole part is 0.
  return negative ? -value : value;
}

} // namespace pthost
