#pragma once
// The external card service's access number lives in the module's own INI file (the
// module's path with ".ini", section named after the module file, key "DorvanPhone").
// The host writes its number there when the key is missing or blank, and leaves an
// integrator's own value alone.

#include <ostream>
#include <string>

namespace pthost {

class Database;

// Returns the number the module will read.
std::string EnsureAccessNumber(const std::string& modulePath, const std::string& number);
// The database's access number for the module; a folder the host cannot write to leaves
// the integrator's file as it is, with a warning.
void ProvideAccessNumber(Database& db, const std::string& modulePath, std::ostream& warnings);

} // namespace pthost
