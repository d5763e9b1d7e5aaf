#pragma once
// The external card service's access number lives in the module's own INI file (the
// module's path with ".ini", section named after the module file, key "DorvanPhone").
// The host writes its number there when the key is missing or blank, and leaves an
// integrator's own value alone.

#include <string>

namespace pthost {

// Returns the number the module will read.
std::string EnsureAccessNumber(const std::string& modulePath, const std::string& number);

} // namespace pthost
