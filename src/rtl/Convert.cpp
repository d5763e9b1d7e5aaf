/*
 * Number parsing goes through std::from_chars and succeeds only when the whole text is consumed.
 * The two integer widths share one template, and the Def forms turn a failed Try into the
 * fallback. Output parameters are written on success only, so a caller's value survives unreadable
 * text.
 */
#include "rtl/Convert.h"

#include <charconv>

#include "rtl/Codec.h"

namespace pt {
namespace {

template <typename Int> bool ParseDecimal(std::string_view text, Int& out) {
  // from_chars takes "-" but not "+"; a lone sign must stay unreadable.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this check "+-5" would lose its plus and then read as -5.
    if (!text.empty() && text.front() == '-')
      return false;
  }
  Int value{};
  const char* end = text.data() + text.size();
  // 2147483648 fails for int32_t through the error code; "12a" parses as 12 but stops before end,
  // so the pointer test refuses it.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (ec != std::errc() || ptr != end)
    return false;
  out = value;
  return true;
}

bool IsFloatChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

} // namespace

bool TryStrToInt(std::string_view text, int32_t& out) { return ParseDecimal(text, out); }

bool TryStrToInt64(std::string_view text, int64_t& out) { return ParseDecimal(text, out); }

int32_t StrToIntDef(std::string_view text, int32_t fallback) {
  int32_t value = 0;
  return TryStrToInt(text, value) ? value : fallback;
}

int64_t StrToInt64Def(std::string_view text, int64_t fallback) {
  int64_t value = 0;
  return TryStrToInt64(text, value) ? value : fallback;
}

bool TryStrToFloat(std::string_view text, double& out) {
  const std::string trimmed = Trim(text);
  std::string_view s = trimmed;
  if (s.empty())
    return false;
  // Keeps out "inf" and "nan", which from_chars accepts for a double.
  for (char c : s)
    if (!IsFloatChar(c))
      return false;
  if (s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || s.front() == '-')
      return false;
  }
  // from_chars ignores the locale, unlike strtod under a Russian LC_NUMERIC.
  double value = 0.0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value);
  if (ec != std::errc() || ptr != end)
    return false;
  out = value;
  return true;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

} // namespace pt
