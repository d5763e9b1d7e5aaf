/*
 * Checks the conversion between UTF-8 and Windows-1251 and the text functions that follow that
 * code page: case mapping, comparison, hashing, trimming and counting. FromAnsi turns code page
 * bytes into UTF-8 and ToAnsi turns them back. Only the way from bytes to text and back is
 * lossless, because ToAnsi writes a question mark for what the page cannot hold. Several tests go
 * through all 256 byte values, so a change to a single table entry is likely to show.
 */
#include "rtl/Codec.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

std::string AllBytes() {
  std::string bytes;
  // The counter is an int because an eight-bit one could never reach 256, and the loop would not
  // end.
  for (int b = 0; b < 256; ++b)
    bytes += static_cast<char>(b);
  return bytes;
}

// This includes 0x98, to which Windows-1251 assigns no character; it too must come back unchanged.
TEST(Codec, EveryByteSurvivesARoundTrip) {
  const std::string bytes = AllBytes();
  EXPECT_EQ(ToAnsi(FromAnsi(bytes)), bytes);
}

// The conversions copy plain ASCII eight bytes at a time: every byte, at every place
// around such a run, converts as it does alone.
TEST(Codec, EveryByteConvertsAloneAndInsideASCIIRuns) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = FromAnsi(byte);
    // Runs of 0 to 9 letters put the first byte at each position of an eight-byte word and just
    // past it.
    for (size_t before = 0; before <= 9; ++before) {
      const std::string run(before, 'k');
      // The ten digits at the end leave room for a whole eight-byte step after the last tested
      // byte.
      const std::string ansi = run + byte + run + byte + "0123456789";
      ASSERT_EQ(FromAnsi(ansi), run + utf8 + run + utf8 + "0123456789") << b << " after " << before;
      ASSERT_EQ(ToAnsi(run + utf8 + run + utf8 + "0123456789"), ansi) << b << " after " << before;
    }
  }
  std::string appended = "x";
  // Both functions add to what is there without converting it, so the result mixes encodings: "x",
  // then "А" in UTF-8, then the single byte 0xDF.
  AppendFromAnsi(appended, "\xC0");
  AppendToAnsi(appended, "Я");
  EXPECT_EQ(appended, "xА\xDF");
}

// Saved-state keys compare and hash as their Windows-1251 bytes.
TEST(Codec, BytesCompareAsTheirTextAndHashAlikeWhenTheSame) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string x(1, static_cast<char>(a));
      const std::string y(1, static_cast<char>(b));
      const bool same = AnsiSameText(FromAnsi(x), FromAnsi(y));
      // The comparison of converted text serves as the reference for the one that works on raw
      // bytes, over all 65536 pairs.
      ASSERT_EQ(AnsiBytesSameText(x, y), same) << a << " " << b;
      // Equal texts must share a hash, while different ones may collide, so nothing is asserted
      // for them.
      if (same) {
        ASSERT_EQ(AnsiBytesSameTextHash(x), AnsiBytesSameTextHash(y)) << a << " " << b;
      }
    }
  }
  // Longer than a word, plain ASCII and Cyrillic.
  EXPECT_TRUE(AnsiBytesSameText(ToAnsi("99.-7.Count"), ToAnsi("99.-7.cOUNT")));
  EXPECT_EQ(AnsiBytesSameTextHash(ToAnsi("Account_Status.Ёлка")),
            AnsiBytesSameTextHash(ToAnsi("account_status.ёЛКА")));
  EXPECT_NE(AnsiBytesSameTextHash("H.1"), AnsiBytesSameTextHash("H.10"));
  // The length of 4 keeps the trailing NUL, which must count as part of the key.
  EXPECT_NE(AnsiBytesSameTextHash("H.1"), AnsiBytesSameTextHash(std::string("H.1\0", 4)));
  EXPECT_FALSE(AnsiBytesSameText("H.1", "H.10"));
  // The codes 0x5B and 0x7B differ only in bit 0x20, just as the two cases of a Latin letter do,
  // so folding by that bit alone would wrongly match them.
  EXPECT_FALSE(AnsiBytesSameText("key[", "key{")); // only letters have a case
}

TEST(Codec, CyrillicAlphabetMapsToItsCodePage) {
  // These 32 letters lie in alphabetical order in the page, so a loop over the codes builds the
  // expected bytes. "Ё" is left out because its codes, 0xA8 and 0xB8, lie outside the block.
  const std::string upper = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  const std::string lower = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
  std::string expectedUpper;
  std::string expectedLower;
  for (int b = 0xC0; b <= 0xDF; ++b)
    expectedUpper += static_cast<char>(b);
  for (int b = 0xE0; b <= 0xFF; ++b)
    expectedLower += static_cast<char>(b);
  EXPECT_EQ(ToAnsi(upper), expectedUpper);
  EXPECT_EQ(ToAnsi(lower), expectedLower);
  EXPECT_EQ(FromAnsi(expectedUpper), upper);
  EXPECT_EQ(FromAnsi(expectedLower), lower);
}

TEST(Codec, LettersAndSignsOutsideTheMainBlock) {
  struct Case {
    const char* utf8;
    unsigned char ansi;
  };
  const Case cases[] = {
      {"Ё", 0xA8}, {"ё", 0xB8}, {"№", 0xB9}, {"€", 0x88}, {"«", 0xAB},        {"»", 0xBB},
      {"—", 0x97}, {"Ў", 0xA1}, {"ї", 0xBF}, {"Ґ", 0xA5}, {"\xC2\xA0", 0xA0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToAnsi(c.utf8), std::string(1, static_cast<char>(c.ansi))) << c.utf8;
    EXPECT_EQ(FromAnsi(std::string(1, static_cast<char>(c.ansi))), c.utf8) << c.utf8;
  }
}

// A valid character missing from the page gives one mark however many bytes it takes, as the
// four-byte emoji does. Malformed input gives one mark per byte, so the encoded surrogate yields
// three.
TEST(Codec, UnmappableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(ToAnsi("a漢b"), "a?b");
  EXPECT_EQ(ToAnsi("x\xFFy"), "x?y");
  EXPECT_EQ(ToAnsi("\xD0"), "?");           // truncated sequence
  EXPECT_EQ(ToAnsi("\xC0\x80"), "??");      // overlong NUL
  EXPECT_EQ(ToAnsi("\xED\xA0\x80"), "???"); // surrogate
  EXPECT_EQ(ToAnsi("😀"), "?");
}

TEST(Codec, CaseMappingCoversTheCodePage) {
  EXPECT_EQ(AnsiUpperCase("ёжик Ёлка abc-ў"), "ЁЖИК ЁЛКА ABC-Ў");
  EXPECT_EQ(AnsiLowerCase("ЁЖИК ЁЛКА ABC-Ў"), "ёжик ёлка abc-ў");
  // Characters without a case pair, or outside the code page, stay as they are.
  EXPECT_EQ(AnsiUpperCase("µ ß 漢 1"), "µ ß 漢 1");
}

TEST(Codec, ComparisonIgnoresCaseAndOrdersTheAlphabet) {
  EXPECT_EQ(AnsiCompareText("абв", "АБВ"), 0);
  EXPECT_TRUE(AnsiSameText("Ёлка", "ёЛКА"));
  EXPECT_FALSE(AnsiSameText("елка", "ёлка"));
  // Plain byte order would put "ё" (0xB8) ahead of "е" (0xE5); the comparison must place it
  // between "е" and "ж".
  EXPECT_LT(AnsiCompareText("е", "ё"), 0);
  EXPECT_LT(AnsiCompareText("ё", "ж"), 0);
  EXPECT_LT(AnsiCompareText("z", "а"), 0);
  EXPECT_LT(AnsiCompareText("ab", "abc"), 0);
  // By code "B" (0x42) comes before "a" (0x61); ignoring case reverses that.
  EXPECT_GT(AnsiCompareText("B", "a"), 0);
  EXPECT_LT(AnsiCompareText("20240131093005|Б", "20240131093005|в"), 0);
}

TEST(Codec, StartsTextIgnoresCase) {
  EXPECT_TRUE(AnsiStartsText("мос", "МОСКВА"));
  EXPECT_TRUE(AnsiStartsText("", "x"));
  // A prefix longer than the text cannot match, even when the whole text agrees with its
  // beginning.
  EXPECT_FALSE(AnsiStartsText("москва1", "МОСКВА"));
  EXPECT_FALSE(AnsiStartsText("ос", "МОСКВА"));
}

TEST(Codec, TrimRemovesBlanksAndControlCharacters) {
  EXPECT_EQ(Trim("\t a b \r\n"), "a b");
  // Control characters such as 0x01 and 0x1F are removed along with spaces, but only at the ends.
  EXPECT_EQ(TrimLeft("\x01 x "), "x ");
  EXPECT_EQ(TrimRight(" x \x1F"), " x");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(Trim(" Привет "), "Привет");
}

TEST(Codec, LengthAndLeftCountCodePageCharacters) {
  // Eight letters, though they take 16 bytes in UTF-8.
  EXPECT_EQ(AnsiLength("Разговор"), 8u);
  EXPECT_EQ(AnsiLength("a漢"), 2u); // one "?" each
  // The cut counts letters, so three of them keep six bytes and no letter is split. A count beyond
  // the end returns the whole text.
  EXPECT_EQ(AnsiLeft("Разговор", 3), "Раз");
  EXPECT_EQ(AnsiLeft("ab", 5), "ab");
  EXPECT_EQ(AnsiLeft("ab", 0), "");
}

} // namespace
} // namespace pt
