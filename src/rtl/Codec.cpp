#include "rtl/Codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

constexpr char32_t AnsiToCodePoint(unsigned char byte) {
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

static_assert(std::endian::native == std::endian::little, "the UTF-8 table stores its bytes little-endian");

// The UTF-8 bytes of every Windows-1251 byte, so that converting is a table look-up: the
// bytes in the low three bytes of the entry (first byte lowest), their number in the top one.
constexpr std::array<uint32_t, 256> kUtf8OfAnsi = [] {
  std::array<uint32_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t cp = AnsiToCodePoint(static_cast<unsigned char>(byte));
    uint32_t entry = 0;
    if (cp < 0x80)
      entry = cp | 1u << 24;
    else if (cp < 0x800)
      entry = (0xC0 | (cp >> 6)) | (0x80 | (cp & 0x3F)) << 8 | 2u << 24;
    else
      entry = (0xE0 | (cp >> 12)) | (0x80 | ((cp >> 6) & 0x3F)) << 8 | (0x80 | (cp & 0x3F)) << 16 | 3u << 24;
    table[static_cast<std::size_t>(byte)] = entry;
  }
  return table;
}();

// The Windows-1251 byte of every two-byte UTF-8 character (U+0080..U+07FF), -1 for none:
// Cyrillic text is made of them.
constexpr std::array<int16_t, 0x800> kAnsiOfTwoByteChar = [] {
  std::array<int16_t, 0x800> table{};
  for (auto& entry : table)
    entry = kUnmappable;
  for (int byte = 0x80; byte < 256; ++byte) {
    const char32_t cp = AnsiToCodePoint(static_cast<unsigned char>(byte));
    if (cp < 0x800)
      table[cp] = static_cast<int16_t>(byte);
  }
  return table;
}();

// Eight bytes at p, none with the high bit: plain ASCII to copy as it is.
bool EightAsciiBytes(const char* p) {
  uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080u) == 0;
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

constexpr CaseTables kCases = [] {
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

const CaseTables& Cases() { return kCases; }

// Collation weight of a Windows-1251 byte: case folded, Cyrillic in alphabetical order with
// Ё right after Е.
constexpr uint32_t AnsiWeight(unsigned char ansi) {
  const unsigned char upper = kCases.upper[ansi];
  if (upper == 0xA8)
    return 0xC5 * 2 + 1;
  return upper * 2u;
}

constexpr std::array<uint16_t, 256> kAnsiWeights = [] {
  std::array<uint16_t, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[static_cast<std::size_t>(b)] = static_cast<uint16_t>(AnsiWeight(static_cast<unsigned char>(b)));
  return table;
}();

constexpr uint64_t kHashStart = 0xCBF29CE484222325u; // FNV-1a over the collation weights
constexpr uint64_t HashStep(uint64_t hash, uint32_t weight) { return (hash ^ weight) * 0x100000001B3u; }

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
  return kAnsiWeights[static_cast<unsigned char>(ansi)];
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

} // namespace

void AppendToAnsi(std::string& out, std::string_view utf8) {
  // One byte out per character: never longer than the input.
  const std::size_t start = out.size();
  out.resize(start + utf8.size());
  char* write = out.data() + start;
  const char* read = utf8.data();
  const std::size_t size = utf8.size();
  for (std::size_t pos = 0; pos < size;) {
    const auto lead = static_cast<unsigned char>(read[pos]);
    if (lead < 0x80) {
      if (pos + 8 <= size && EightAsciiBytes(read + pos)) {
        std::memcpy(write, read + pos, 8);
        write += 8;
        pos += 8;
      } else {
        *write++ = static_cast<char>(lead);
        ++pos;
      }
      continue;
    }
    if (lead >= 0xC2 && lead < 0xE0 && pos + 1 < size &&
        (static_cast<unsigned char>(read[pos + 1]) & 0xC0) == 0x80) {
      const char32_t cp = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(read[pos + 1]) & 0x3Fu);
      const int16_t ansi = kAnsiOfTwoByteChar[cp];
      *write++ = ansi == kUnmappable ? '?' : static_cast<char>(ansi);
      pos += 2;
      continue;
    }
    const Decoded decoded = DecodeAt(utf8, pos);
    const int ansi = decoded.cp == kInvalid ? kUnmappable : CodePointToAnsi(decoded.cp);
    *write++ = ansi == kUnmappable ? '?' : static_cast<char>(ansi);
    pos += decoded.length;
  }
  out.resize(static_cast<std::size_t>(write - out.data()));
}

void AppendFromAnsi(std::string& out, std::string_view ansi) {
  // Every byte becomes one to three: sized first, then written in place, each character as
  // one four-byte store (three spare bytes at the end take the last one's overhang).
  std::size_t size = 0;
  for (const char c : ansi)
    size += kUtf8OfAnsi[static_cast<unsigned char>(c)] >> 24;
  constexpr std::size_t kOverhang = 3;
  const std::size_t start = out.size();
  out.resize(start + size + kOverhang);
  char* write = out.data() + start;
  const auto* read = reinterpret_cast<const unsigned char*>(ansi.data());
  const std::size_t length = ansi.size();
  for (std::size_t pos = 0; pos < length;) {
    if (pos + 8 <= length && EightAsciiBytes(reinterpret_cast<const char*>(read + pos))) {
      std::memcpy(write, read + pos, 8);
      write += 8;
      pos += 8;
      continue;
    }
    // Some of the next eight bytes are not ASCII: those eight go one by one.
    for (const std::size_t stop = std::min(length, pos + 8); pos < stop; ++pos) {
      const uint32_t utf8 = kUtf8OfAnsi[read[pos]];
      std::memcpy(write, &utf8, sizeof utf8); // little-endian: the first byte lowest
      write += utf8 >> 24;
    }
  }
  out.resize(start + size);
}

std::string ToAnsi(std::string_view utf8) {
  std::string out;
  AppendToAnsi(out, utf8);
  return out;
}

std::string FromAnsi(std::string_view ansi) {
  std::string out;
  AppendFromAnsi(out, ansi);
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
  uint64_t hash = kHashStart;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    uint32_t weight = 0;
    if (lead < 0x80) {
      weight = kAnsiWeights[lead];
      ++pos;
    } else {
      const Decoded decoded = DecodeAt(utf8, pos);
      weight = Weight(decoded.cp);
      pos += decoded.length;
    }
    hash = HashStep(hash, weight);
  }
  return hash;
}

// Two bytes weigh alike exactly when their upper cases are the same byte (the weights of
// different upper cases differ), so the bytes compare and hash by their upper case.
bool AnsiBytesSameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (kCases.upper[static_cast<unsigned char>(a[i])] != kCases.upper[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}

int AnsiBytesCompareText(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  // Equal bytes weigh the same: a shared start (the time stamp of history lines of one hour)
  // is passed eight bytes at a time.
  std::size_t i = 0;
  for (; i + 8 <= common; i += 8) {
    uint64_t wordA = 0;
    uint64_t wordB = 0;
    std::memcpy(&wordA, a.data() + i, sizeof wordA);
    std::memcpy(&wordB, b.data() + i, sizeof wordB);
    if (wordA != wordB)
      break;
  }
  for (; i < common; ++i) {
    const uint16_t wa = kAnsiWeights[static_cast<unsigned char>(a[i])];
    const uint16_t wb = kAnsiWeights[static_cast<unsigned char>(b[i])];
    if (wa != wb)
      return wa < wb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

namespace {

// Up to eight bytes, upper-cased, as one word (first byte lowest, zeros after the bytes).
uint64_t UpperWord(const char* bytes, std::size_t count) {
  // Byte by byte: a copy of a variable length into the word would stall its load.
  uint64_t word = 0;
  for (std::size_t i = 0; i < count; ++i)
    word |= uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  if ((word & kHighBits) == 0) {
    // Plain ASCII: the bytes from 'a' to 'z' lose their 0x20, all eight at once.
    constexpr uint64_t kOnes = 0x0101010101010101u;
    const uint64_t atLeastA = word + kOnes * (0x80 - 'a');
    const uint64_t aboveZ = word + kOnes * (0x80 - 'z' - 1);
    return word ^ (((atLeastA & ~aboveZ) & kHighBits) >> 2);
  }
  uint64_t upper = 0;
  for (std::size_t i = 0; i < count; ++i)
    upper |= uint64_t{kCases.upper[static_cast<unsigned char>(bytes[i])]} << (8 * i);
  return upper;
}

} // namespace

uint64_t AnsiBytesSameTextHash(std::string_view ansi) {
  // Eight upper-cased bytes to a word, each word mixed in by one multiplication: keys are
  // short, and a byte-by-byte hash would chain a multiplication per byte.
  uint64_t hash = kHashStart ^ ansi.size();
  for (std::size_t pos = 0; pos < ansi.size(); pos += 8) {
    hash = (hash ^ UpperWord(ansi.data() + pos, std::min<std::size_t>(8, ansi.size() - pos))) *
           0x9E3779B97F4A7C15u;
    hash ^= hash >> 29;
  }
  return hash;
}

bool AnsiStartsText(std::string_view prefix, std::string_view text) {
  const std::string head = AnsiLeft(text, AnsiLength(prefix));
  return AnsiSameText(prefix, head);
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Trim(std::string_view text) { return std::string(TrimmedView(text)); }

std::string_view TrimmedView(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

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
