#pragma once

// The few calls that name a file to the system, one implementation per system: our UTF-8
// path texts become the system's own form here and nowhere else.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace pt {

// The path as the standard library's file-system calls take it.
std::filesystem::path NativePath(std::string_view utf8Path);

// fopen with the path converted; the mode as fopen takes it.
std::FILE* OpenNativeFile(const std::string& utf8Path, const char* mode);

// A new file beside `utf8Path` for its next version, open for writing, with the permissions
// of the file it is to replace; its name goes to `temporary`. Null when none can be made.
std::FILE* CreateNativeFileBeside(const std::string& utf8Path, std::string& temporary);
// Renames `from` over `to` at once; false when the system refuses (Windows does while another
// process has `to` open).
bool RenameNativeFileOver(const std::string& from, const std::string& to);
bool RemoveNativeFile(const std::string& utf8Path);

// The stamp of a regular file; nullopt when there is none at the path.
std::optional<tFileStamp> NativeFileStamp(const std::string& utf8Path);

} // namespace pt
