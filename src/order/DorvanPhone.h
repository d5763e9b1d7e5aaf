#pragma once

// The access number of the external card service, kept in the INI file beside the plug-in:
// the module's path with the extension ".ini", section named after the module's file, key
// "DorvanPhone".

#include <string>
#include <string_view>

namespace pt {

// The access number; empty when the module path, the file or the key is missing or the key
// holds only blanks. A key that gives no number is written back empty, so that the operator
// finds it in the file. The file is read once per version on disk (its modification time
// and size), and the empty key is written back once per version. Never throws.
std::string ReadDorvanPhone(std::string_view modulePath);

} // namespace pt
