// The host's Windows-1251 conversion (iconv) against the plug-in's own codec: two
// independent conversions that must agree on every byte, so that a fault in either shows.
#include <gtest/gtest.h>

#include <string>

#include "rtl/Codec.h"
#include "text/Cp1251.h"

namespace pthost {
namespace {

TEST(Cp1251Test, AgreesWithThePluginsCodecOnEveryByte) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const std::string utf8 = Cp1251ToUtf8(one);
    EXPECT_EQ(utf8, pt::FromAnsi(one)) << "byte " << byte;
    EXPECT_EQ(Utf8ToCp1251(utf8), one) << "byte " << byte;
    EXPECT_EQ(pt::ToAnsi(utf8), one) << "byte " << byte;
  }
}

TEST(Cp1251Test, UpperCaseAgreesWithThePluginsCodecOnEveryByte) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string utf8 = Cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(UpperCase(utf8), pt::AnsiUpperCase(utf8)) << "byte " << byte;
  }
  EXPECT_EQ(UpperCase("ёлка, Ґанок і Tree"), "ЁЛКА, ҐАНОК І TREE");
  EXPECT_EQ(UpperCase("ß € \xD0"), "ß € \xD0") << "what has no capital in the code page, and a cut sequence";
}

TEST(Cp1251Test, WhatWindows1251CannotHoldBecomesAQuestionMark) {
  struct Case {
    const char* utf8;
    const char* bytes;
  };
  for (const Case& c :
       {Case{"Ёж €", "\xA8\xE6 \x88"},
        Case{"a\xE2\x82\xAC\xE4\xB8\xAD"
             "b",
             "a\x88?b"},
        Case{"\xF0\x9F\x98\x80", "?"}, Case{"\xC3\x28", "?("}, Case{"cut \xE2\x82", "cut ?"}}) {
    EXPECT_EQ(Utf8ToCp1251(c.utf8), c.bytes) << c.utf8;
  }
  EXPECT_TRUE(IsUtf8("Москва"));
  EXPECT_FALSE(IsUtf8("\xCC\xEE\xF1\xEA\xE2\xE0"));
  EXPECT_FALSE(IsUtf8("\xC0\x80")) << "an overlong form";
  EXPECT_FALSE(IsUtf8("\xED\xA0\x80")) << "a surrogate";
}

} // namespace
} // namespace pthost
