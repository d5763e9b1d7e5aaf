/*
 * Doubles and money amounts are both turned into one plain digit string plus a count of decimals,
 * and RoundDigits then rounds that string digit by digit, so the final rounding involves no binary
 * arithmetic. A double first passes through ToSignificant, which gives 15 significant digits and
 * an exponent; money is already an integer of 1/10000 units. The resulting FixedDigits holds no
 * separators: JoinFixed adds them last. The functions share no state.
 */
#include "rtl/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace pt {
namespace {

constexpr int kDoubleDigits = 15;

// Adds one unit at the last digit of a digit string; returns true on a carry out.
bool IncrementDigits(std::string& digits) {
  // Trailing nines become zeros until a smaller digit absorbs the carry: "1299" turns into "1300"
  // and returns false, while "999" turns into "000" and returns true, leaving the caller to put
  // the "1" in front.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

std::string StripLeadingZeros(std::string digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// Rounds the digit string "all" whose last `scale` digits are decimals to
// `decimals` places, half away from zero.
FixedDigits RoundDigits(bool negative, std::string all, int scale, int decimals) {
  // After this step scale is at least decimals, so the unsigned subtraction below cannot wrap.
  if (scale < decimals) {
    all.append(static_cast<std::size_t>(decimals - scale), '0');
    scale = decimals;
  }
  // Both callers pass more digits than scale, so at least one integer digit survives the cut. The
  // first dropped digit alone decides the rounding: 1.005 to 2 decimals arrives as
  // "100500000000000" with scale 14, is cut after "100", sees '5' and becomes "101", that is 1 and
  // "01".
  const std::size_t cut = all.size() - static_cast<std::size_t>(scale - decimals);
  const bool roundUp = cut < all.size() && all[cut] >= '5';
  std::string kept = all.substr(0, cut);
  if (roundUp && IncrementDigits(kept))
    kept.insert(kept.begin(), '1');
  const std::size_t integerLength = kept.size() - static_cast<std::size_t>(decimals);
  FixedDigits out;
  out.negative = negative;
  out.integer = StripLeadingZeros(kept.substr(0, integerLength));
  out.fraction = kept.substr(integerLength);
  return out;
}

} // namespace

bool FixedDigits::IsZero() const {
  return integer == "0" && std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
}

SignificantDigits ToSignificant(double magnitude, int count) {
  // The upper bound keeps the text inside the buffer: one digit, the point, 39 decimals and an
  // exponent such as "e+308".
  count = std::clamp(count, 1, 40);
  char buffer[80];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, count - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t ePos = text.find('e');
  SignificantDigits out;
  out.digits = std::string(text.substr(0, 1));
  // With one significant digit the text has no point ("5e+00") and there is nothing more to copy.
  if (ePos > 2)
    out.digits += text.substr(2, ePos - 2);
  // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over by hand.
  std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  out.exponent);
  return out;
}

FixedDigits FixedFromDouble(double value, int decimals) {
  decimals = std::max(decimals, 0);
  if (!std::isfinite(value)) {
    FixedDigits out;
    out.integer = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    return out;
  }
  const SignificantDigits sig = ToSignificant(std::fabs(value), kDoubleDigits);
  std::string mantissa = sig.digits;
  const int exponent = sig.exponent;
  // mantissa digits stand for d.ddd × 10^exponent; make it an integer with a scale.
  int scale = static_cast<int>(mantissa.size()) - 1 - exponent;
  // Large values have no decimals left: 1e20 gives 15 digits and scale -6, so six zeros are
  // appended.
  if (scale < 0) {
    mantissa.append(static_cast<std::size_t>(-scale), '0');
    scale = 0;
  }
  // Small values need zeros in front to get an integer digit: 0.001 gives 15 digits with scale 17,
  // so three zeros are inserted.
  if (static_cast<int>(mantissa.size()) <= scale)
    mantissa.insert(0, static_cast<std::size_t>(scale) + 1 - mantissa.size(), '0');
  return RoundDigits(value < 0, mantissa, scale, decimals);
}

FixedDigits FixedFromMoney(int64_t money, int decimals) {
  decimals = std::max(decimals, 0);
  const bool negative = money < 0;
  // Unsigned so that the most negative amount has a magnitude too.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(money) : static_cast<uint64_t>(money);
  std::string all = std::to_string(magnitude);
  // Four decimals and one integer digit are the minimum: 5 becomes "00005", read as 0.0005.
  if (all.size() <= 4)
    all.insert(0, 5 - all.size(), '0');
  return RoundDigits(negative, all, 4, decimals);
}

std::string GroupThousands(const std::string& integer, char separator) {
  std::string out;
  const std::size_t n = integer.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Counts the digits still to come, so groups form from the right: seven digits get separators
    // before indexes 1 and 4.
    if (i > 0 && (n - i) % 3 == 0)
      out += separator;
    out += integer[i];
  }
  return out;
}

std::string JoinFixed(const FixedDigits& digits, char decimalSeparator, char thousandSeparator) {
  std::string out = digits.negative ? "-" : "";
  out += thousandSeparator ? GroupThousands(digits.integer, thousandSeparator) : digits.integer;
  if (!digits.fraction.empty()) {
    out += decimalSeparator;
    out += digits.fraction;
  }
  return out;
}

} // namespace pt
