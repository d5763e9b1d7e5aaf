#pragma once

#include <string>
#include <string_view>

namespace pt {

// Appends bytes to the file, creating it when missing; others may read it
// meanwhile. True when every byte was written and the file closed cleanly.
bool AppendToFile(const std::string& path, std::string_view bytes);

} // namespace pt
