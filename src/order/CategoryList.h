#pragma once

// The process-wide list of order categories: item i names category i. It starts empty;
// categories reach a blank through its saved state or the host.

#include <cstdint>
#include <optional>
#include <string>

namespace pt {

class tStringList;

tStringList& CategoryList();
// The name of a category above the ordinary one (0) that the list holds; none otherwise.
std::optional<std::string> CategoryName(int32_t category);

} // namespace pt
