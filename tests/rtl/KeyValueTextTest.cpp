#include "rtl/KeyValueText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

TEST(KeyValueText, AppendedLinesRenderAsTheyStandAndStayOutOfTheIndex) {
  KeyValueText kv = KeyValueText::Parse("0=1\r\n");
  auto block = std::make_shared<const std::string>("H.0=a\r\nH.1=b\r\n");
  kv.AppendLines(block);
  kv.AppendLines(std::make_shared<const std::string>()); // nothing to add
  kv.AppendLines(nullptr);
  kv.Set("5", "after");
  EXPECT_EQ(kv.Render(), "0=1\r\nH.0=a\r\nH.1=b\r\n5=after\r\n");
  EXPECT_EQ(kv.Get("H.0"), std::nullopt);
  EXPECT_EQ(kv.RenderedAnsiSize(), kv.RenderAnsi().size());
  // Parsing what was rendered reads them as any lines.
  EXPECT_EQ(KeyValueText::Parse(kv.Render()).Get("H.1"), "b");
}

TEST(KeyValueText, RenderOfParseIsStable) {
  const std::string text = "0=12\r\n5=Тула\r\n17.Count=3\r\n17.0=a\r\n17.2=c\r\n";
  EXPECT_EQ(KeyValueText::Parse(text).Render(), text);
  EXPECT_EQ(KeyValueText::Parse("").Render(), "");
  // Every line ends in CR LF however it ended, and lines changed in between keep their place.
  KeyValueText mixed = KeyValueText::Parse("a=1\nb=2\r\nc=3\rd=4\r\ne=5");
  mixed.Set("b", "22");
  EXPECT_EQ(mixed.Render(), "a=1\r\nb=22\r\nc=3\r\nd=4\r\ne=5\r\n");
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

TEST(KeyValueText, KeepsTheHostsBytesAndConvertsOnlyWhatIsRead) {
  const std::string ansi = "5=\xCC\xEE\xF1\xEA\xE2\xE0\r\n\xCA\xEB\xFE\xF7=\xC4\r\n"; // 5=Москва, Ключ=Д
  KeyValueText kv = KeyValueText::ParseAnsi(ansi);
  EXPECT_EQ(kv.Get("5"), "Москва");
  EXPECT_EQ(kv.GetAnsi("5"), "\xCC\xEE\xF1\xEA\xE2\xE0");
  EXPECT_EQ(kv.Get("ключ"), "Д");
  EXPECT_EQ(kv.RenderAnsi(), ansi);
  kv.Set("6", "Тула");
  kv.Set("5", "");
  EXPECT_EQ(kv.RenderAnsi(), "\xCA\xEB\xFE\xF7=\xC4\r\n6=\xD2\xF3\xEB\xE0\r\n");
  EXPECT_EQ(kv.Render(), "Ключ=Д\r\n6=Тула\r\n");
}

TEST(KeyValueText, ATakerGetsItsLinesAndTheRestIsKept) {
  std::vector<std::string> taken;
  const std::string ansi = "a=1\r\nT.1=x\r\nno key\r\nt.2=y=z\r\nb=2\r\nT.1=later";
  const KeyValueText kv =
      KeyValueText::ParseAnsi(ansi, [&taken](std::string_view key, std::string_view value) {
        if (key.size() < 2 || (key[0] != 'T' && key[0] != 't'))
          return false;
        taken.push_back(std::string(key) + "|" + std::string(value));
        return true;
      });
  EXPECT_EQ(taken, (std::vector<std::string>{"T.1|x", "t.2|y=z", "T.1|later"}));
  EXPECT_EQ(kv.Get("T.1"), std::nullopt);
  EXPECT_EQ(kv.Get("a"), "1");
  EXPECT_EQ(kv.Get("b"), "2");
  EXPECT_EQ(kv.RenderAnsi(), "a=1\r\nno key\r\nb=2\r\n");
}

// Look-ups try the line after the last one found before the index: a later duplicate there
// must not be taken for the first line of its key.
TEST(KeyValueText, ReadingInOrderStillFindsTheFirstLineOfAKey) {
  KeyValueText kv = KeyValueText::Parse("a=1\r\nb=2\r\nA=3\r\nc=4\r\nB=5\r\n");
  EXPECT_EQ(kv.Get("b"), "2");
  EXPECT_EQ(kv.Get("a"), "1"); // the line after "b" has the key too, but is not its first
  EXPECT_EQ(kv.Get("b"), "2");
  EXPECT_EQ(kv.Get("A"), "1");
  EXPECT_EQ(kv.Get("c"), "4");
  EXPECT_EQ(kv.Get("B"), "2");
  kv.Set("a", "");
  EXPECT_EQ(kv.Get("b"), "2");
  EXPECT_EQ(kv.Get("a"), "3"); // the later line took its place
}

} // namespace
} // namespace pt
