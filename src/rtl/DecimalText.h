#pragma once

// Decimal digit strings for the Format family: rounding of doubles and of money
// to a number of decimals, and thousands grouping.

#include <cstdint>
#include <string>

namespace pt {

struct FixedDigits {
  bool negative = false;
  std::string integer;  // no leading zeros; "0" for zero
  std::string fraction; // exactly the requested number of decimals

  bool IsZero() const;
};

// A finite magnitude rounded to `count` significant digits: d.ddd × 10^exponent,
// digits without the point. Independent of the C locale.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};
SignificantDigits ToSignificant(double magnitude, int count);

// Rounds half away from zero on the value's 15 significant digits, as the
// toolkit does for doubles (so 1.005 -> "1.01").
FixedDigits FixedFromDouble(double value, int decimals);
// Exact rounding, half away from zero, of a 1/10000 fixed-point amount.
FixedDigits FixedFromMoney(int64_t money, int decimals);

// "1234567" -> "1 234 567" with the given separator.
std::string GroupThousands(const std::string& integer, char separator);

// integer[.fraction], with a leading "-" when negative.
std::string JoinFixed(const FixedDigits& digits, char decimalSeparator, char thousandSeparator = 0);

} // namespace pt
