#include "rtl/Format.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "rtl/Codec.h"
#include "rtl/ConvertError.h"
#include "rtl/DecimalText.h"

namespace pt {
namespace {

// Applies to %f and %n; %m falls back to the currency decimals of the settings instead.
constexpr int kDefaultFloatDecimals = 2;
constexpr int kDefaultSignificantDigits = 15;
constexpr int kMinExponentDigits = 3;
// Widths and precisions may come from print templates; keep them sane.
constexpr int kMaxWidth = 1'000'000;

// Being noreturn, it can end a branch of a function that must return a value, as in Convert. The
// message quotes the whole pattern, not just the failing conversion.
[[noreturn]] void Invalid(std::string_view format) {
  throw ConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// One conversion: %[index:][-][width][.precision]type
struct Conversion {
  bool leftJustify = false;
  // -1 means absent for both width and precision. An absent width pads nothing because no text is
  // shorter than that, and an absent precision selects the default of the conversion type.
  int width = -1;
  int precision = -1;
  char type = 0;
};

class Formatter {
public:
  Formatter(std::string_view format, const FormatArg* args, std::size_t count, const FormatSettings& settings)
      : format_(format), args_(args), count_(count), settings_(settings) {}

  std::string Run();

private:
  Conversion ParseConversion();
  int ParseNumber();
  const FormatArg& NextArg();
  std::string Convert(const Conversion& conversion, const FormatArg& arg);
  std::string ConvertInteger(const Conversion& conversion, const FormatArg& arg);
  std::string ConvertFloat(const Conversion& conversion, const FormatArg& arg);
  std::string ConvertText(const Conversion& conversion, const FormatArg& arg);
  bool AtEnd() const { return pos_ >= format_.size(); }
  char Peek() const { return format_[pos_]; }

  // The pattern, the arguments and the settings are borrowed, not copied, so a Formatter must not
  // outlive the Format call that creates it.
  std::string_view format_;
  const FormatArg* args_;
  std::size_t count_;
  const FormatSettings& settings_;
  std::size_t pos_ = 0;
  // Index of the next argument to hand out. An explicit index overwrites it and later conversions
  // carry on from there: "%1:s %s" uses arguments 1 and 2, counted from zero.
  std::size_t argIndex_ = 0;
};

std::string Pad(std::string text, const Conversion& conversion) {
  // The width is measured in characters as AnsiLength counts them, not in bytes. Longer text is
  // returned whole, since a width does not truncate.
  const auto length = static_cast<int>(AnsiLength(text));
  if (conversion.width <= length)
    return text;
  const std::string blanks(static_cast<std::size_t>(conversion.width - length), ' ');
  return conversion.leftJustify ? text + blanks : blanks + text;
}

// Digits padded with zeros to the precision, the sign kept in front.
std::string WithMinimumDigits(bool negative, std::string digits, int precision) {
  // The precision counts digits without the sign, so -5 with precision 3 gives "-005". A negative
  // precision adds nothing.
  if (precision > static_cast<int>(digits.size()))
    digits.insert(0, precision - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

uint64_t Magnitude(int64_t value) {
  // The negation is done in unsigned arithmetic because the most negative int64_t has no positive
  // counterpart and negating it would overflow.
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Values that fit a 32-bit integer are shown as 32-bit two's complement in
// hexadecimal and unsigned form (IntToHex(-1, 8) = "FFFFFFFF").
uint64_t AsUnsigned(int64_t value) {
  // Negative values below the 32-bit range keep all 64 bits: -2147483649 is shown in hexadecimal
  // as "FFFFFFFF7FFFFFFF".
  if (value < 0 && value >= INT32_MIN)
    return static_cast<uint32_t>(static_cast<int32_t>(value));
  return static_cast<uint64_t>(value);
}

std::string HexDigits(uint64_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(value));
  return buffer;
}

double AsDouble(const FormatArg& arg) {
  // Serves %e and %g, where money may lose its last digits in the conversion to double. The fixed
  // notations go through Fixed, which keeps money an exact integer.
  return arg.kind() == FormatArg::Kind::Money ? static_cast<double>(arg.integer()) / 10000.0 : arg.floating();
}

FixedDigits Fixed(const FormatArg& arg, int decimals) {
  return arg.kind() == FormatArg::Kind::Money ? FixedFromMoney(arg.integer(), decimals)
                                              : FixedFromDouble(arg.floating(), decimals);
}

std::string NonFinite(double value) { return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF"); }

// d.ddd…E+xxx with `digits` significant digits.
std::string Scientific(double value, int digits, char decimalSeparator) {
  if (!std::isfinite(value))
    return NonFinite(value);
  // ToSignificant raises a digit count of 0 to 1, so a leading digit exists for the code below.
  // With 3 digits 1234.5 is written as 1.23E+003.
  const SignificantDigits sig = ToSignificant(std::fabs(value), digits);
  std::string exponent = std::to_string(std::abs(sig.exponent));
  if (exponent.size() < kMinExponentDigits)
    exponent.insert(0, kMinExponentDigits - exponent.size(), '0');
  std::string out = value < 0 ? "-" : "";
  out += sig.digits.substr(0, 1);
  if (sig.digits.size() > 1)
    out += decimalSeparator + sig.digits.substr(1);
  return out + (sig.exponent < 0 ? "E-" : "E+") + exponent;
}

// Shortest form with up to `digits` significant digits: fixed notation unless
// the exponent reaches the precision or the magnitude is below 0.00001.
std::string General(double value, int digits, char decimalSeparator) {
  if (!std::isfinite(value))
    return NonFinite(value);
  if (value == 0)
    return "0";
  SignificantDigits sig = ToSignificant(std::fabs(value), digits);
  // Trailing zeros go before the notation is chosen, so count holds the digits that matter; one
  // digit is kept in any case.
  while (sig.digits.size() > 1 && sig.digits.back() == '0')
    sig.digits.pop_back();
  const int e = sig.exponent;
  const auto count = static_cast<int>(sig.digits.size());
  std::string out = value < 0 ? "-" : "";
  // With 15 digits, 1e15 has exponent 15 and becomes "1E15", and 0.000001 becomes "1E-6", while
  // 0.00001 with exponent -5 still takes the fixed form.
  if (e >= std::max(digits, 1) || e < -5) {
    out += sig.digits.substr(0, 1);
    if (count > 1)
      out += decimalSeparator + sig.digits.substr(1);
    return out + "E" + std::to_string(e);
  }
  // 0.0012 has digits "12" and exponent -3, so two zeros stand between the separator and the
  // digits.
  if (e < 0)
    return out + "0" + decimalSeparator + std::string(static_cast<std::size_t>(-e - 1), '0') + sig.digits;
  // Whole numbers get back the zeros stripped above: 1200 has digits "12" and exponent 3, so two
  // zeros are appended.
  if (count <= e + 1)
    return out + sig.digits + std::string(static_cast<std::size_t>(e + 1 - count), '0');
  return out + sig.digits.substr(0, e + 1) + decimalSeparator + sig.digits.substr(e + 1);
}

// The amount with thousands separators and the currency placed as the settings
// say; a minus sign goes in front of everything.
std::string CurrencyText(FixedDigits digits, const FormatSettings& settings) {
  const bool negative = digits.negative;
  // The sign is taken off before joining so that it ends up before the currency, not between
  // currency and amount: "-$5.00" rather than "$-5.00" with format 0.
  digits.negative = false;
  const std::string amount = JoinFixed(digits, settings.decimalSeparator, settings.thousandSeparator);
  const std::string& currency = settings.currencyString;
  std::string text;
  switch (settings.currencyFormat) {
  case 0:
    text = currency + amount;
    break;
  case 1:
    text = amount + currency;
    break;
  case 2:
    text = currency + " " + amount;
    break;
  // Takes 3 and any value outside the known range.
  default:
    text = amount + " " + currency;
    break;
  }
  return negative ? "-" + text : text;
}

std::string Formatter::Run() {
  std::string out;
  while (!AtEnd()) {
    const std::size_t percent = format_.find('%', pos_);
    if (percent == std::string_view::npos) {
      out.append(format_.substr(pos_));
      break;
    }
    out.append(format_.substr(pos_, percent - pos_));
    // Stepping past the "%" before testing for the end is what rejects a pattern that ends in a
    // lone "%".
    pos_ = percent + 1;
    if (AtEnd())
      Invalid(format_);
    if (Peek() == '%') {
      out += '%';
      ++pos_;
      continue;
    }
    // Parsing must be complete before NextArg is called for the value, because any "*" takes its
    // own arguments first: "%*d" with 6 and 42 gives 42 in a width of 6.
    const Conversion conversion = ParseConversion();
    out += Pad(Convert(conversion, NextArg()), conversion);
  }
  return out;
}

int Formatter::ParseNumber() {
  if (!AtEnd() && Peek() == '*') {
    ++pos_;
    const FormatArg& arg = NextArg();
    // Bounded on both sides: a large negative value would wrap into a huge int.
    if (arg.kind() != FormatArg::Kind::Integer || arg.integer() > kMaxWidth || arg.integer() < -kMaxWidth)
      Invalid(format_);
    // A negative value is returned as it is: as a width it pads nothing, and as a precision
    // ParseConversion raises it to 0.
    return static_cast<int>(arg.integer());
  }
  int value = 0;
  bool any = false;
  while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
    value = value * 10 + (Peek() - '0');
    // Tested after each digit, so value stays far below the int limit however long the digit run
    // is.
    if (value > kMaxWidth)
      Invalid(format_);
    any = true;
    ++pos_;
  }
  return any ? value : -1;
}

Conversion Formatter::ParseConversion() {
  Conversion conversion;
  // An index, if any, is a number followed by ":".
  std::size_t digitsEnd = pos_;
  // Looks ahead without moving pos_, because the same digits are a width when no ":" follows:
  // "%8d" against "%1:8d".
  while (digitsEnd < format_.size() && std::isdigit(static_cast<unsigned char>(format_[digitsEnd])))
    ++digitsEnd;
  if (digitsEnd > pos_ && digitsEnd < format_.size() && format_[digitsEnd] == ':') {
    argIndex_ = static_cast<std::size_t>(ParseNumber());
    ++pos_;
  }
  if (!AtEnd() && Peek() == '-') {
    conversion.leftJustify = true;
    ++pos_;
  }
  conversion.width = ParseNumber();
  if (!AtEnd() && Peek() == '.') {
    ++pos_;
    // A "." without digits means precision 0; the -1 from ParseNumber must not remain, since it
    // would stand for no precision at all.
    conversion.precision = std::max(ParseNumber(), 0);
  }
  if (AtEnd())
    Invalid(format_);
  // Types are case-insensitive, so "%x" and "%X" both give upper-case digits.
  conversion.type = static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
  ++pos_;
  return conversion;
}

const FormatArg& Formatter::NextArg() {
  // Catches both too few arguments and an explicit index beyond the last one.
  if (argIndex_ >= count_)
    Invalid(format_);
  return args_[argIndex_++];
}

std::string Formatter::Convert(const Conversion& conversion, const FormatArg& arg) {
  switch (conversion.type) {
  case 'd':
  case 'u':
  case 'x':
    return ConvertInteger(conversion, arg);
  case 'e':
  case 'f':
  case 'g':
  case 'n':
  case 'm':
    return ConvertFloat(conversion, arg);
  case 's':
    return ConvertText(conversion, arg);
  default:
    Invalid(format_);
  }
}

std::string Formatter::ConvertInteger(const Conversion& conversion, const FormatArg& arg) {
  // No conversion between kinds takes place: a floating-point argument for %d raises an error, as
  // does an integer for %f in ConvertFloat.
  if (arg.kind() != FormatArg::Kind::Integer)
    Invalid(format_);
  const int64_t value = arg.integer();
  switch (conversion.type) {
  case 'd':
    return WithMinimumDigits(value < 0, std::to_string(Magnitude(value)), conversion.precision);
  case 'u':
    // Shows the two's complement bits as a number: -1 gives 4294967295.
    return WithMinimumDigits(false, std::to_string(AsUnsigned(value)), conversion.precision);
  default:
    return WithMinimumDigits(false, HexDigits(AsUnsigned(value)), conversion.precision);
  }
}

std::string Formatter::ConvertFloat(const Conversion& conversion, const FormatArg& arg) {
  if (arg.kind() != FormatArg::Kind::Float && arg.kind() != FormatArg::Kind::Money)
    Invalid(format_);
  const int precision = conversion.precision;
  // Tests for a negative value rather than zero, because precision 0 is a real request for no
  // decimals.
  const auto precisionOr = [precision](int fallback) { return precision < 0 ? fallback : precision; };
  const char point = settings_.decimalSeparator;
  switch (conversion.type) {
  case 'e':
    return Scientific(AsDouble(arg), precisionOr(kDefaultSignificantDigits), point);
  case 'g':
    return General(AsDouble(arg), precisionOr(kDefaultSignificantDigits), point);
  case 'f':
    return JoinFixed(Fixed(arg, precisionOr(kDefaultFloatDecimals)), point);
  case 'n':
    return JoinFixed(Fixed(arg, precisionOr(kDefaultFloatDecimals)), point, settings_.thousandSeparator);
  // Of the types Convert sends here, %m is the one left.
  default:
    return CurrencyText(Fixed(arg, precisionOr(settings_.currencyDecimals)), settings_);
  }
}

std::string Formatter::ConvertText(const Conversion& conversion, const FormatArg& arg) {
  if (arg.kind() != FormatArg::Kind::Text)
    Invalid(format_);
  // For text the precision is an upper limit on length, while the width, applied later by Pad, is
  // a lower one.
  if (conversion.precision >= 0)
    return AnsiLeft(arg.text(), static_cast<std::size_t>(conversion.precision));
  return arg.text();
}

} // namespace

FormatArg FormatArg::Money(int64_t fixedPoint) { return FormatArg(Kind::Money, fixedPoint); }

std::string Format(std::string_view format, std::initializer_list<FormatArg> args,
                   const FormatSettings& settings) {
  return Formatter(format, args.begin(), args.size(), settings).Run();
}

std::string Format(std::string_view format, const std::vector<FormatArg>& args,
                   const FormatSettings& settings) {
  return Formatter(format, args.data(), args.size(), settings).Run();
}

std::string IntToHex(int64_t value, int digits) {
  // The digit count is a minimum and cuts nothing off: IntToHex(-1, 4) still gives "FFFFFFFF".
  return WithMinimumDigits(false, HexDigits(AsUnsigned(value)), digits);
}

std::string MoneyToStrFixed(int64_t money, int decimals) {
  // The point is fixed here rather than taken from the settings, so the result is the same under
  // any user configuration.
  return JoinFixed(FixedFromMoney(money, decimals), '.');
}

std::string MoneyToCurrencyText(int64_t money, const FormatSettings& settings) {
  return Format("%m", {FormatArg::Money(money)}, settings);
}

} // namespace pt
