#pragma once
// The two text forms the module speaks besides blocks: comma lists (items with a blank,
// comma or quote are double-quoted, inner quotes doubled) and key=value texts (lines
// separated by CR LF, keys compared without letter case; the saved state of a blank).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pthost {

std::vector<std::string> SplitCommaList(std::string_view text);
std::string JoinCommaList(const std::vector<std::string>& items);

// Lines of a text split at LF (a CR before it dropped); no empty last line.
std::vector<std::string> SplitLines(std::string_view text);

// The value of `key` (the first line that has it), or nullopt.
std::optional<std::string> KeyValue(std::string_view text, std::string_view key);
// The text with `key` set to `value` (replacing the first line with the key, else
// appended); an empty value removes the key, as the module writes it.
std::string WithKeyValue(std::string_view text, std::string_view key, std::string_view value);

} // namespace pthost
