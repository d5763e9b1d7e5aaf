#pragma once

// Comma lists of phone numbers, services and notes: the string list's comma text. Item
// comparisons ignore letter case, as every string-list search does.

#include <string>
#include <string_view>
#include <vector>

namespace pt {

std::vector<std::string> CommaItems(std::string_view text);
std::string CommaTextOf(const std::vector<std::string>& items);
// The text read as a comma list and written back.
std::string NormalizedCommaList(std::string_view text);
// Item 0, trimmed; empty when the list has no items.
std::string FirstNumber(std::string_view text);
// The items of `list` that `other` does not hold, as a comma list.
std::string ItemsMissingFrom(std::string_view list, std::string_view other);
// The same items, each counted as often as it occurs, in any order.
bool SameCommaItems(std::string_view a, std::string_view b);
// The comma list of the items that `allowed` holds, in the order of `list`.
std::string ItemsAllowedBy(std::string_view list, const std::vector<std::string>& allowed);

} // namespace pt
