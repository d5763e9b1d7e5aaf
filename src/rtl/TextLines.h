#pragma once

// Splitting text into lines the way the toolkit reads it.

#include <string_view>
#include <vector>

namespace pt {

// Lines split at CR LF, lone CR and lone LF; a final line break adds no empty
// line. The views point into text.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace pt
