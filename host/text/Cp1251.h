#pragma once
// Windows-1251 <-> UTF-8 for pt-host, through glibc's iconv: a conversion of its own, not
// the plug-in's codec, so that a fault in either shows up as a difference between the two.

#include <string>
#include <string_view>

namespace pthost {

// Every byte has a character (0x98, unassigned, stands for U+0098 both ways, so that any
// byte string survives the round trip).
std::string Cp1251ToUtf8(std::string_view bytes);
// Characters that Windows-1251 cannot hold, and bytes that are not UTF-8, become "?".
std::string Utf8ToCp1251(std::string_view text);
// The upper case of the letters Windows-1251 holds (Latin and Cyrillic); every other
// character, and a malformed byte, stays as it is.
std::string UpperCase(std::string_view utf8);
// Whether `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

} // namespace pthost
