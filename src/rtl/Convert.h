#pragma once

// Number <-> text conversions with the toolkit's rules.

#include <cstdint>
#include <string>
#include <string_view>

namespace pt {

// Decimal integer, optional sign, no blanks; false when unreadable or out of range.
bool TryStrToInt(std::string_view text, int32_t& out);
bool TryStrToInt64(std::string_view text, int64_t& out);
int32_t StrToIntDef(std::string_view text, int32_t fallback);
int64_t StrToInt64Def(std::string_view text, int64_t fallback);

// Decimal number with "." as the separator, optional sign and exponent; leading and
// trailing blanks are ignored. False when unreadable.
bool TryStrToFloat(std::string_view text, double& out);

std::string IntToStr(int64_t value);

} // namespace pt
