#include "text/Cp1251.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace pthost {

namespace {

// What stands in for the character at the start of `rest` that iconv could not convert:
// appended to `out`; returns how many bytes of `rest` it takes.
using Replacer = size_t (*)(std::string_view rest, std::string& out);

// One converter per direction and thread, opened once.
class Converter {
public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
  }
  ~Converter() { ::iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string Run(std::string_view input, Replacer replace) {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string output;
    char buffer[256];
    char* in = const_cast<char*>(input.data()); // iconv's prototype; the input is not written
    size_t inLeft = input.size();
    while (inLeft > 0) {
      char* out = buffer;
      size_t outLeft = sizeof buffer;
      const size_t done = ::iconv(cd_, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<size_t>(out - buffer));
      if (done == static_cast<size_t>(-1) && errno != E2BIG) {
        const size_t length = replace(std::string_view(in, inLeft), output);
        in += length;
        inLeft -= length;
      }
    }
    return output;
  }

private:
  iconv_t cd_;
};

// The byte 0x98 has no character; it stands for U+0098 both ways (as in the plug-in's
// codec), so that any byte string survives a round trip through UTF-8.
constexpr std::string_view kUnassignedByte = "\x98";
constexpr std::string_view kUnassignedUtf8 = "\xC2\x98";

size_t ReplaceByte(std::string_view, std::string& out) {
  out += kUnassignedUtf8;
  return 1;
}

// One "?" for a character Windows-1251 lacks or a malformed sequence, however many bytes
// it takes (a sequence cut short included).
size_t ReplaceCharacter(std::string_view rest, std::string& out) {
  if (rest.starts_with(kUnassignedUtf8)) {
    out += kUnassignedByte;
    return kUnassignedUtf8.size();
  }
  out += '?';
  const auto lead = static_cast<unsigned char>(rest.front());
  const size_t length = lead < 0xC2 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  size_t taken = 1;
  while (taken < length && taken < rest.size() && (static_cast<unsigned char>(rest[taken]) & 0xC0) == 0x80)
    ++taken;
  return taken;
}

} // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
  thread_local Converter converter("UTF-8", "CP1251");
  return converter.Run(bytes, &ReplaceByte);
}

std::string Utf8ToCp1251(std::string_view text) {
  thread_local Converter converter("CP1251", "UTF-8");
  return converter.Run(text, &ReplaceCharacter);
}

std::string UpperCase(std::string_view utf8) {
  std::string upper(utf8);
  for (size_t i = 0; i < upper.size(); ++i) {
    const auto lead = static_cast<unsigned char>(upper[i]);
    if (lead >= 'a' && lead <= 'z') {
      upper[i] = static_cast<char>(lead - ('a' - 'A'));
      continue;
    }
    // The Cyrillic letters of the code page all take two bytes, and so do their capitals.
    if ((lead & 0xE0) != 0xC0 || i + 1 >= upper.size() ||
        (static_cast<unsigned char>(upper[i + 1]) & 0xC0) != 0x80)
      continue;
    const char32_t letter = (char32_t{lead} & 0x1F) << 6 | (static_cast<unsigned char>(upper[i + 1]) & 0x3F);
    char32_t capital = letter;
    if (letter >= U'а' && letter <= U'я')
      capital = letter - (U'а' - U'А');
    else if (letter >= U'ѐ' && letter <= U'џ')
      capital = letter - (U'ѐ' - U'Ѐ');
    else if (letter == U'ґ')
      capital = U'Ґ';
    upper[i] = static_cast<char>(0xC0 | capital >> 6);
    upper[i + 1] = static_cast<char>(0x80 | (capital & 0x3F));
    ++i;
  }
  return upper;
}

bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size())
      return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80)
        return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
    const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < smallest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
      return false;
    i += length;
  }
  return true;
}

} // namespace pthost
