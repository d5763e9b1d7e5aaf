#pragma once

// The toolkit's Format family: printf-like patterns, picture number formats,
// hexadecimal and money texts. Widths count Windows-1251 characters.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rtl/FormatSettings.h"

namespace pt {

// One argument of Format: an integer, a floating-point number, a money amount
// (64-bit fixed point of 1/10000 units) or a text.
class FormatArg {
public:
  enum class Kind { Integer, Float, Money, Text };

  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  FormatArg(T value) : kind_(Kind::Integer), integer_(static_cast<int64_t>(value)) {}
  FormatArg(double value) : kind_(Kind::Float), float_(value) {}
  FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
  FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
  FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}

  // A money amount for "%m" (and "%f"/"%n"): exact decimal rounding, no binary error.
  static FormatArg Money(int64_t fixedPoint);

  Kind kind() const { return kind_; }
  int64_t integer() const { return integer_; }
  double floating() const { return float_; }
  const std::string& text() const { return text_; }

private:
  FormatArg(Kind kind, int64_t integer) : kind_(kind), integer_(integer) {}

  Kind kind_;
  int64_t integer_ = 0;
  double float_ = 0.0;
  std::string text_;
};

// Conversions: %d %u %x (integers), %e %f %g %n %m (numbers; %m money with the
// currency settings), %s (text), %% . Each as %[index:][-][width][.precision]type;
// "*" takes width or precision from the arguments. Raises ConvertError for a
// missing argument, a wrong argument kind or a malformed pattern.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args,
                   const FormatSettings& settings = DefaultFormatSettings());
std::string Format(std::string_view format, const std::vector<FormatArg>& args,
                   const FormatSettings& settings = DefaultFormatSettings());

// Picture format: "0" digit, "#" optional digit, "." decimal point, "," thousands
// (anywhere in the integer part), quoted text, ";" separates positive;negative;zero
// sections (an empty one falls back to the first). Rounds half away from zero on
// 15 significant digits. Exponent pictures ("E+") are not supported.
std::string FormatFloat(std::string_view format, double value,
                        const FormatSettings& settings = DefaultFormatSettings());

// Upper-case hexadecimal of the low 4*digits bits at least, padded with zeros:
// IntToHex(-1, 8) = "FFFFFFFF", IntToHex(255, 1) = "FF".
std::string IntToHex(int64_t value, int digits);

// Money (1/10000 units) as fixed text with a "." and the given decimals, no
// thousands separator, rounded half away from zero: (123456, 2) -> "12.35".
std::string MoneyToStrFixed(int64_t money, int decimals);
// Money with the currency settings: "1 234.50 р.".
std::string MoneyToCurrencyText(int64_t money, const FormatSettings& settings = DefaultFormatSettings());

// The saved-state and cache form of money: exactly five decimals, "12.50000".
std::string MoneyToText(int64_t money);
// Reads a decimal number with "." (surrounding blanks allowed), times 10000,
// rounded halves to even. False (out untouched) when unreadable or out of range.
bool MoneyFromText(std::string_view text, int64_t& out);

} // namespace pt
