// Money texts of the saved state and the caches.

#include <cctype>
#include <string>

#include "rtl/Codec.h"
#include "rtl/Format.h"

namespace pt {
namespace {

constexpr int kMoneyTextDecimals = 5;
// Money is an integer count of ten-thousandths: 12.5 is held as 125000.
constexpr int kFixedPointDecimals = 4;
// Bounds the run of zeros that ScaleHalfEven may append for a large exponent.
constexpr int kMaxExponent = 400;

// A decimal number split into its digits and a power of ten:
// value = digits × 10^exponent.
struct DecimalNumber {
  // "-12.50" becomes negative, digits "1250", exponent -2. Parsing adds to these fields, so it
  // needs a fresh object.
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

bool ReadExponent(std::string_view text, std::size_t& pos, int& exponent) {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
    negative = text[pos++] == '-';
  const std::size_t start = pos;
  int value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    value = value * 10 + (text[pos++] - '0');
    // Testing after each digit keeps value below 4010, so a long exponent cannot overflow the int.
    if (value > kMaxExponent)
      return false;
  }
  exponent = negative ? -value : value;
  return pos > start;
}

bool ParseDecimalNumber(std::string_view text, DecimalNumber& out) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
    out.negative = text[pos++] == '-';
  bool seenPoint = false;
  bool anyDigit = false;
  // "5." and ".5" both pass, since one digit on either side is enough. "1.25e1" ends as digits
  // "125" with exponent -2 + 1 = -1.
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      out.digits += c;
      anyDigit = true;
      if (seenPoint)
        --out.exponent;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit)
    return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    int exponent = 0;
    if (!ReadExponent(text, ++pos, exponent))
      return false;
    out.exponent += exponent;
  }
  return pos == text.size();
}

// digits × 10^shift as an integer, rounded halves to even; false on overflow.
bool ScaleHalfEven(const DecimalNumber& number, int shift, int64_t& out) {
  std::string digits = number.digits;
  const int exponent = number.exponent + shift;
  std::string kept;
  std::string dropped;
  if (exponent >= 0) {
    kept = digits + std::string(static_cast<std::size_t>(exponent), '0');
  } else {
    const auto drop = static_cast<std::size_t>(-exponent);
    // Pads in front so that kept gets at least one digit: "5" with exponent -3 becomes "0005",
    // split into "0" and "005".
    if (drop >= digits.size())
      digits.insert(0, drop - digits.size() + 1, '0');
    kept = digits.substr(0, digits.size() - drop);
    dropped = digits.substr(digits.size() - drop);
  }
  const std::size_t significant = kept.find_first_not_of('0');
  kept = significant == std::string::npos ? "0" : kept.substr(significant);
  // Any 19 digits fit in uint64_t, so stoull cannot throw; the tighter signed limit is tested
  // after rounding.
  if (kept.size() > 19)
    return false;
  uint64_t magnitude = std::stoull(kept);
  // Comparing digits as text keeps the tie exact. At four decimals 1.00005 leaves 10000 and "5",
  // and stays 10000 as it is even; 1.00015 leaves 10001 and goes up to 10002.
  const bool aboveHalf =
      !dropped.empty() &&
      (dropped[0] > '5' || (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos));
  const bool exactlyHalf = !dropped.empty() && dropped[0] == '5' && !aboveHalf;
  if (aboveHalf || (exactlyHalf && magnitude % 2 == 1))
    ++magnitude;
  const uint64_t limit = number.negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (magnitude > limit)
    return false;
  // Negating while unsigned lets a magnitude of 2^63 become the lowest int64_t without signed
  // overflow.
  out = number.negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

} // namespace

std::string MoneyToText(int64_t money) { return MoneyToStrFixed(money, kMoneyTextDecimals); }

bool MoneyFromText(std::string_view text, int64_t& out) {
  DecimalNumber number;
  if (!ParseDecimalNumber(Trim(text), number))
    return false;
  // The result goes through a local, so out keeps its old value on failure.
  int64_t value = 0;
  if (!ScaleHalfEven(number, kFixedPointDecimals, value))
    return false;
  out = value;
  return true;
}

} // namespace pt
