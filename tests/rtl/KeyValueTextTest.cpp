#include "rtl/KeyValueText.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

TEST(KeyValueText, ReadingRules) {
  const std::string text = std::string("0=12\r\n1=a=b\r2=lone cr\n") + "H.Count=3\r\nh.count=9\r\n" +
                           "noequals\r\n=empty key\r\n50=\r\n" + std::string("after=nul\0hidden=1\r\n", 21);
  const KeyValueText kv = KeyValueText::Parse(text);
  EXPECT_EQ(kv.Get("0"), "12");
  EXPECT_EQ(kv.Get("1"), "a=b");     // value keeps later "="
  EXPECT_EQ(kv.Get("2"), "lone cr"); // lone CR and lone LF split lines
  EXPECT_EQ(kv.Get("h.COUNT"), "3"); // case-insensitive, first match wins
  EXPECT_EQ(kv.Get("50"), "");       // present but empty
  EXPECT_EQ(kv.Get("missing"), std::nullopt);
  EXPECT_EQ(kv.Get("noequals"), std::nullopt);
  EXPECT_EQ(kv.Get(""), "empty key");
  EXPECT_EQ(kv.Get("after"), "nul");
  EXPECT_EQ(kv.Get("hidden"), std::nullopt); // a zero byte ends the text
  EXPECT_TRUE(kv.Has("50"));
  EXPECT_EQ(kv.Value("missing"), "");
}

TEST(KeyValueText, SettingReplacesInPlaceAppendsOrRemoves) {
  KeyValueText kv = KeyValueText::Parse("0=1\r\n1=-1\r\n2=x\r\n");
  kv.Set("1", "77");
  kv.Set("3", "new");
  kv.Set("2", "");
  kv.Set("absent", "");
  EXPECT_EQ(kv.Render(), "0=1\r\n1=77\r\n3=new\r\n");
  kv.Append("0", "second");
  EXPECT_EQ(kv.Get("0"), "1");
  EXPECT_EQ(kv.Render(), "0=1\r\n1=77\r\n3=new\r\n0=second\r\n");
}

TEST(KeyValueText, RenderOfParseIsStable) {
  const std::string text = "0=12\r\n5=Тула\r\n17.Count=3\r\n17.0=a\r\n17.2=c\r\n";
  EXPECT_EQ(KeyValueText::Parse(text).Render(), text);
  EXPECT_EQ(KeyValueText::Parse("").Render(), "");
}

TEST(KeyValueText, RemovingAKeyShowsItsNextLineAndKeepsEveryOtherKeyFound) {
  KeyValueText kv = KeyValueText::Parse("a=1\r\nA=2\r\nb=3\r\n");
  kv.Set("a", "");
  EXPECT_EQ(kv.Get("a"), "2");
  kv.Set("A", "");
  EXPECT_EQ(kv.Get("a"), std::nullopt);
  EXPECT_EQ(kv.Render(), "b=3\r\n");

  // Enough keys that look-ups share probe runs; every third removed.
  KeyValueText many;
  for (int i = 0; i < 3000; ++i)
    many.Set("K." + std::to_string(i), std::to_string(i));
  for (int i = 0; i < 3000; i += 3)
    many.Set("k." + std::to_string(i), "");
  for (int i = 0; i < 3000; ++i) {
    const auto value = many.Get("K." + std::to_string(i));
    if (i % 3 == 0)
      EXPECT_EQ(value, std::nullopt) << i;
    else
      EXPECT_EQ(value, std::to_string(i)) << i;
  }
  many.Set("Новый", "x");
  EXPECT_EQ(many.Get("нОВЫЙ"), "x");
}

} // namespace
} // namespace pt
