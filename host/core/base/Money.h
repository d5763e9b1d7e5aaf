#pragma once
// Money on the wire and in the database: signed 64-bit counts of 1/10000 of the currency unit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pthost {

using Money = int64_t;

constexpr Money kMoneyUnit = 10000;

// "12.34", "-0.50": the one form in which the host shows money, rounded to the cent.
std::string FormatMoney(Money value);
// "12.34", "12", "-0.5" -> money; nullopt for anything else (more than four decimals too).
std::optional<Money> ParseMoney(std::string_view text);

} // namespace pthost
