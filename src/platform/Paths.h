#pragma once

// Where this module and its host live on disk. Paths are UTF-8 texts, converted to the
// system's own form only where a file is opened; the separator is PathDelim.

#include <string>
#include <string_view>

namespace pt {

#ifdef _WIN32
inline constexpr char PathDelim = '\\';
// Where a folder or a drive name ends: Windows takes either slash, and "C:name" names a file.
inline constexpr std::string_view kNameDelimiters = "\\/:";
#else
inline constexpr char PathDelim = '/';
inline constexpr std::string_view kNameDelimiters = "/";
#endif

// Full path of the module that contains this code (the plug-in when linked
// into it, the executable otherwise); empty when the system cannot tell.
const std::string& OwnModulePath();

// Full path of the running executable; empty when the system cannot tell.
std::string ExecutablePath();

// The host executable's INI file: its path with the extension replaced by ".ini".
std::string ExecutableIniPath();

// Folder part of a path including its trailing separator ("/a/b/c.so" -> "/a/b/");
// empty when the path has no folder.
std::string ExtractFilePath(std::string_view path);

// File name part of a path ("/a/b/c.so" -> "c.so").
std::string ExtractFileName(std::string_view path);

// Replaces the extension of the file name (from its last dot, if any) by ext;
// dots in folder names do not count.
std::string ChangeFileExt(std::string_view path, std::string_view ext);

// Creates the folder with all missing parents; true when it exists afterwards.
bool CreateFolders(const std::string& folder);

} // namespace pt
