#pragma once

// Text inside the program is UTF-8; everything crossing the module boundary or
// going to a file is Windows-1251. Case rules and widths follow that code page.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pt {

// UTF-8 -> Windows-1251. Characters the code page cannot hold (and malformed
// UTF-8 sequences) become "?".
std::string ToAnsi(std::string_view utf8);
// Windows-1251 -> UTF-8. The unassigned byte 0x98 maps to U+0098 so that any
// byte string survives a round trip.
std::string FromAnsi(std::string_view ansi);
// The same conversions appended to `out`, without a text of their own in between.
void AppendToAnsi(std::string& out, std::string_view utf8);
void AppendFromAnsi(std::string& out, std::string_view ansi);

// Upper/lower case over the Windows-1251 repertoire (Latin, Cyrillic, Ё/ё and
// the other Cyrillic letters of the code page); other characters stay as they are.
std::string AnsiUpperCase(std::string_view utf8);
std::string AnsiLowerCase(std::string_view utf8);

// Case-insensitive comparison in Windows-1251 collation order: <0, 0, >0.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
// A hash of the text as AnsiSameText compares it: texts it finds the same hash alike.
uint64_t AnsiSameTextHash(std::string_view utf8);
// The same comparison on Windows-1251 bytes instead of UTF-8 text (a text and its ToAnsi
// bytes compare alike whenever every character is in the code page), and a hash of the
// bytes that is the same for bytes it finds the same (not the hash of their UTF-8 text).
bool AnsiBytesSameText(std::string_view a, std::string_view b);
uint64_t AnsiBytesSameTextHash(std::string_view ansi);
int AnsiBytesCompareText(std::string_view a, std::string_view b);
// True when text begins with prefix, letter case ignored.
bool AnsiStartsText(std::string_view prefix, std::string_view text);

// Remove blanks and control characters (bytes <= ' ') from the ends.
// Whether every byte is below 0x80: the same text in UTF-8 and in Windows-1251.
bool IsAscii(std::string_view text);
std::string Trim(std::string_view text);
// The same as a view into the text.
std::string_view TrimmedView(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// Length of the text in Windows-1251 characters (= bytes after encoding).
std::size_t AnsiLength(std::string_view utf8);
// The first n Windows-1251 characters of the text, still UTF-8.
std::string AnsiLeft(std::string_view utf8, std::size_t n);

} // namespace pt
