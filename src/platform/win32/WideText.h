#pragma once

// Our UTF-8 texts and the wide (UTF-16) texts of the Windows API, converted at the edge.

#include <string>
#include <string_view>

namespace pt {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// A path for the wide file API: a full path longer than the old 260-character limit gets
// the "\\?\" form (backslashes only), which lifts that limit.
std::wstring WidePath(std::string_view utf8Path);
// The inverse for paths the system reports: the "\\?\" form loses its prefix again.
std::string NarrowPath(std::wstring_view widePath);

} // namespace pt
