#include "rtl/Codec.h"

#include <array>
#include <cstdint>

namespace pt {
namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char32_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr char32_t kInvalid = 0xFFFFFFFF;
constexpr int kUnmappable = -1;

char32_t AnsiToCodePoint(unsigned char byte) {
  if (byte < 0x80)
    return byte;
  if (byte >= 0xC0)
    return 0x0410 + (byte - 0xC0);
  return kHighHalf[byte - 0x80];
}

int CodePointToAnsi(char32_t cp) {
  if (cp < 0x80)
    return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F)
    return static_cast<int>(0xC0 + (cp - 0x0410));
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == cp)
      return static_cast<int>(0x80 + i);
  return kUnmappable;
}

// One UTF-8 sequence: its code point (kInvalid for a malformed byte) and its length.
struct Decoded {
  char32_t cp;
  std::size_t length;
};

Decoded DecodeAt(std::string_view s, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  if (lead < 0x80)
    return {lead, 1};
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return {kInvalid, 1};
  }
  if (pos + length > s.size())
    return {kInvalid, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + i]);
    if ((next & 0xC0) != 0x80)
      return {kInvalid, 1};
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return {kInvalid, 1};
  return {cp, length};
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Calls visit(codePoint, originalBytes) for every character; malformed bytes
// arrive one at a time as kInvalid.
template <typename Visit> void ForEachChar(std::string_view utf8, Visit visit) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Decoded d = DecodeAt(utf8, pos);
    visit(d.cp, utf8.substr(pos, d.length));
    pos += d.length;
  }
}

// Case pairs outside the Latin letters and the 0xC0..0xFF block.
constexpr std::array<std::array<unsigned char, 2>, 15> kCasePairs = {{
    {0x80, 0x90},
    {0x81, 0x83},
    {0x8A, 0x9A},
    {0x8C, 0x9C},
    {0x8D, 0x9D},
    {0x8E, 0x9E},
    {0x8F, 0x9F},
    {0xA1, 0xA2},
    {0xA3, 0xBC},
    {0xA5, 0xB4},
    {0xA8, 0xB8},
    {0xAA, 0xBA},
    {0xAF, 0xBF},
    {0xB2, 0xB3},
    {0xBD, 0xBE},
}};

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
};

const CaseTables& Cases() {
  static const CaseTables tables = [] {
    CaseTables t;
    for (int b = 0; b < 256; ++b)
      t.upper[b] = t.lower[b] = static_cast<unsigned char>(b);
    auto pair = [&t](int upper, int lower) {
      t.upper[lower] = static_cast<unsigned char>(upper);
      t.lower[upper] = static_cast<unsigned char>(lower);
    };
    for (int b = 'A'; b <= 'Z'; ++b)
      pair(b, b + 32);
    for (int b = 0xC0; b <= 0xDF; ++b)
      pair(b, b + 32);
    for (const auto& p : kCasePairs)
      pair(p[0], p[1]);
    return t;
  }();
  return tables;
}

std::string MapCase(std::string_view utf8, const std::array<unsigned char, 256>& table) {
  std::string out;
  out.reserve(utf8.size());
  ForEachChar(utf8, [&](char32_t cp, std::string_view bytes) {
    const int ansi = cp == kInvalid ? kUnmappable : CodePointToAnsi(cp);
    if (ansi == kUnmappable)
      out += bytes;
    else
      AppendUtf8(out, AnsiToCodePoint(table[static_cast<unsigned char>(ansi)]));
  });
  return out;
}

// Collation weight of one character: case folded, Cyrillic in alphabetical
// order with Ё right after Е; characters outside the code page after all others.
uint32_t Weight(char32_t cp) {
  const int ansi = cp == kInvalid ? kUnmappable : CodePointToAnsi(cp);
  if (ansi == kUnmappable)
    return 0x1000 + (cp == kInvalid ? 0x110000 : cp);
  const unsigned char upper = Cases().upper[static_cast<unsigned char>(ansi)];
  if (upper == 0xA8)
    return 0xC5 * 2 + 1;
  return upper * 2u;
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

} // namespace

std::string ToAnsi(std::string_view utf8) {
  // One byte out per character: the result is never longer than the input.
  std::string out(utf8.size(), '\0');
  char* write = out.data();
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80) {
      *write++ = static_cast<char>(lead);
      ++pos;
      continue;
    }
    const Decoded decoded = DecodeAt(utf8, pos);
    const int ansi = decoded.cp == kInvalid ? kUnmappable : CodePointToAnsi(decoded.cp);
    *write++ = ansi == kUnmappable ? '?' : static_cast<char>(ansi);
    pos += decoded.length;
  }
  out.resize(static_cast<std::size_t>(write - out.data()));
  return out;
}

std::string FromAnsi(std::string_view ansi) {
  // Every byte becomes one to three: sized first, then written in place.
  std::size_t size = 0;
  for (const char c : ansi) {
    const char32_t cp = AnsiToCodePoint(static_cast<unsigned char>(c));
    size += cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
  }
  std::string out(size, '\0');
  char* write = out.data();
  for (const char c : ansi) {
    const char32_t cp = AnsiToCodePoint(static_cast<unsigned char>(c));
    if (cp < 0x80) {
      *write++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *write++ = static_cast<char>(0xC0 | (cp >> 6));
      *write++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *write++ = static_cast<char>(0xE0 | (cp >> 12));
      *write++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *write++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::string AnsiUpperCase(std::string_view utf8) { return MapCase(utf8, Cases().upper); }

std::string AnsiLowerCase(std::string_view utf8) { return MapCase(utf8, Cases().lower); }

int AnsiCompareText(std::string_view a, std::string_view b) {
  std::size_t pa = 0;
  std::size_t pb = 0;
  while (pa < a.size() && pb < b.size()) {
    const auto ca = static_cast<unsigned char>(a[pa]);
    const auto cb = static_cast<unsigned char>(b[pb]);
    if (ca < 0x80 && cb < 0x80) {
      // Plain ASCII (most keys and time stamps): its weight is its upper case.
      const unsigned char ua = Cases().upper[ca];
      const unsigned char ub = Cases().upper[cb];
      if (ua != ub)
        return ua < ub ? -1 : 1;
      ++pa;
      ++pb;
      continue;
    }
    const Decoded da = DecodeAt(a, pa);
    const Decoded db = DecodeAt(b, pb);
    const uint32_t wa = Weight(da.cp);
    const uint32_t wb = Weight(db.cp);
    if (wa != wb)
      return wa < wb ? -1 : 1;
    pa += da.length;
    pb += db.length;
  }
  if (pa < a.size())
    return 1;
  if (pb < b.size())
    return -1;
  return 0;
}

bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

uint64_t AnsiSameTextHash(std::string_view utf8) {
  uint64_t hash = 0xCBF29CE484222325u; // FNV-1a over the collation weights
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    uint32_t weight = 0;
    if (lead < 0x80) {
      weight = Cases().upper[lead] * 2u;
      ++pos;
    } else {
      const Decoded decoded = DecodeAt(utf8, pos);
      weight = Weight(decoded.cp);
      pos += decoded.length;
    }
    hash = (hash ^ weight) * 0x100000001B3u;
  }
  return hash;
}

bool AnsiStartsText(std::string_view prefix, std::string_view text) {
  const std::string head = AnsiLeft(text, AnsiLength(prefix));
  return AnsiSameText(prefix, head);
}

std::string Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::string TrimLeft(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first]))
    ++first;
  return std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1]))
    --end;
  return std::string(text.substr(0, end));
}

std::size_t AnsiLength(std::string_view utf8) {
  std::size_t count = 0;
  ForEachChar(utf8, [&count](char32_t, std::string_view) { ++count; });
  return count;
}

std::string AnsiLeft(std::string_view utf8, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t taken = 0; taken < n && pos < utf8.size(); ++taken)
    pos += DecodeAt(utf8, pos).length;
  return std::string(utf8.substr(0, pos));
}

} // namespace pt
