#pragma once
// Money on the wire and in the database: signed 64-bit counts of 1/10000 of the currency unit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pthost {

using Money = int64_t;

constexpr Money kMoneyUnit = 10000;

// "12.3400", "-0.5000": every digit kept, so that sums compare exactly.
std::string FormatMoney(Money value);
// "12.34", "12", "-0.5" -> money; nullopt for anything else (more than four decimals too).
std::optional<Money> ParseMoney(std::string_view text);

} // namespace pthost
