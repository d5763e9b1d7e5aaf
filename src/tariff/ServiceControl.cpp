/*
 * Turns a service's control text into a priority number and flag bits, then packs both with the
 * service code into one 32-bit value.
 */
#include "tariff/ServiceControl.h"

#include "rtl/Codec.h"
#include "rtl/Convert.h"

#include <string>

namespace pt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t FlagOf(char c) {
  switch (c) {
  case '@':
    return 1;
  case '^':
    return 2;
  case '~':
    return 4;
  default:
    return 0;
  }
}

} // namespace

tServiceControl ParseServiceControl(std::string_view text) {
  tServiceControl result;
  std::string control = Trim(text);
  if (!control.empty() && control.front() == '!') {
    std::size_t end = 1;
    while (end < control.size() && IsDigit(control[end]))
      ++end;
    // Only the digits are kept, so the flag loop below stops at once: "!12@" gives number 12 and
    // flags 0, and "!300" gives 300 & 0xFF = 44.
    control = Trim(std::string_view(control).substr(1, end - 1));
    result.number = static_cast<std::uint8_t>(StrToIntDef(control, 0) & 0xFF);
  }
  std::size_t pos = 0;
  while (pos < control.size() && FlagOf(control[pos]) != 0)
    result.flags |= FlagOf(control[pos++]);
  return result;
}

std::int32_t ServiceObjectValue(std::uint16_t code, const tServiceControl& control) {
  // Unsigned arithmetic keeps codes from 32768 up from overflowing a signed value; code 2, number
  // 3, flags 1 give 131841.
  const std::uint32_t value = static_cast<std::uint32_t>(control.flags) +
                              static_cast<std::uint32_t>(control.number) * 256u +
                              static_cast<std::uint32_t>(code) * 65536u;
  return static_cast<std::int32_t>(value);
}

} // namespace pt
