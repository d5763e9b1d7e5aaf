#include "blank/SavedState.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rtl/Codec.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "rtl/TextLines.h"

namespace pt {
namespace {

using Items = std::vector<std::string>;

TEST(SavedStateTest, CountedListSkipsEmptyItemsAndReadsThemBackEmpty) {
  KeyValueText keys;
  // The empty item writes no line, yet Count stays 3, so the gap at 17.1 is what tells the reader
  // to put an empty item there.
  SetCountedList(keys, "17.", {"first", "", "third"});
  EXPECT_EQ(keys.Render(), "17.Count=3\r\n17.0=first\r\n17.2=third\r\n");
  EXPECT_EQ(ReadCountedList(keys, "17."), (Items{"first", "", "third"}));
}

TEST(SavedStateTest, CountedListWithoutAPositiveCountHasNoItems) {
  // The texts with Count 0 and -2 also hold H.0, which shows that the count decides and not the
  // presence of items.
  for (const char* text : {"", "H.Count=0\r\nH.0=x\r\n", "H.Count=-2\r\nH.0=x\r\n", "H.Count=x\r\n"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(ReadCountedList(KeyValueText::Parse(text), "H.").empty());
  }
}

TEST(SavedStateTest, CountedListItemsMatchTheirExactKeyFirstLineWinning) {
  // The lower-case "17.count" is still found, but 17.01 is not item 1. Of the two 17.1 lines the
  // first wins, and 17.0 and 17.2, which have no line, read as empty.
  const KeyValueText keys = KeyValueText::Parse(
      "17.count=4\r\n17.01=padded\r\n17.1=one\r\n17.1=later\r\n17.3=three\r\n17.x=no\r\n");
  EXPECT_EQ(ReadCountedList(keys, "17."), (Items{"", "one", "", "three"}));
}

TEST(SavedStateTest, AForgedHugeCountIsBoundedAndKeepsTheStoredItems) {
  const KeyValueText keys = KeyValueText::Parse("H.Count=2000000000\r\nH.0=first\r\nH.5=sixth\r\n");
  const Items items = ReadCountedList(keys, "H.");
  // The count of 2000000000 is cut to kMaxCountedItems before it becomes the list's size, so a
  // short text cannot ask for an enormous allocation.
  ASSERT_EQ(items.size(), static_cast<size_t>(kMaxCountedItems));
  EXPECT_EQ(items[0], "first");
  EXPECT_EQ(items[5], "sixth");
  EXPECT_EQ(items.back(), "");
}

// A count beyond the keys the text has reads its items from the keys themselves: the same
// items, by the same rules, as looking each index up.
TEST(SavedStateTest, ACountBeyondTheTextsKeysReadsTheItemsItHolds) {
  const KeyValueText keys = KeyValueText::Parse("17.count=70000\r\n17.01=padded\r\n17.1=one\r\n17.1=later\r\n"
                                                "17.65535=last\r\n17.65536=beyond\r\n17.x=no\r\n17.7=\r\n");
  const tStoredList stored = ReadStoredList(keys, "17.");
  EXPECT_EQ(stored.count, static_cast<size_t>(kMaxCountedItems));
  ASSERT_EQ(stored.items.size(), 2u);
  EXPECT_EQ(stored.items[0].index, 1u);
  EXPECT_EQ(stored.items[0].ansi, "one");
  EXPECT_EQ(stored.items[1].index, 65535u);
  EXPECT_EQ(stored.items[1].ansi, "last");
  const std::string lines = ReadCountedLines(keys, "17.");
  EXPECT_EQ(lines.size(), 2u * kMaxCountedItems + 3 + 4);
  EXPECT_EQ(lines.substr(0, 9), "\r\none\r\n\r\n");
  EXPECT_EQ(lines.substr(lines.size() - 6), "last\r\n");
}

// A list kept as its count and the items it holds saves as the full list would.
TEST(SavedStateTest, CountedItemsSaveTheirCountAndTheItemsTheyHold) {
  const KeyValueText keys =
      KeyValueText::Parse("F.Count=2000810\r\nF.3=a=1\r\nf.1=b=2\r\nF.9=\r\nF.70000=c\r\n");
  const tCountedItems read = tCountedItems::Read(keys, "F.");
  EXPECT_EQ(read.Count(), static_cast<size_t>(kMaxCountedItems));
  ASSERT_EQ(read.Present().Count(), 2);
  EXPECT_EQ(read.Present()[0], "b=2");
  EXPECT_EQ(read.Present()[1], "a=1");
  KeyValueText saved;
  read.WriteTo(saved, "F.");
  EXPECT_EQ(saved.Render(), "F.Count=65536\r\nF.1=b=2\r\nF.3=a=1\r\n");

  tStringList dense;
  for (const char* item : {"x", "", "y"})
    dense.Add(item);
  tCountedItems assigned;
  assigned.Assign(dense);
  KeyValueText written;
  assigned.WriteTo(written, "F.");
  KeyValueText expected;
  SetCountedList(expected, "F.", {"x", "", "y"});
  EXPECT_EQ(written.Render(), expected.Render());
}

// The lines of a list just read, remembered with their text, save as that text's lines
// rendered afresh would; a blank text saves nothing.
TEST(SavedStateTest, RememberedLinesSaveAsTheTextRenderedAfresh) {
  for (const char* text : {"17.Count=5\r\n17.1=a\r\n17.4=b\r\n", "17.Count=70000\r\n17.65535=z\r\n",
                           "17.Count=3\r\n17.1=  \r\n", "17.Count=2\r\n"}) {
    SCOPED_TRACE(text);
    const KeyValueText keys = KeyValueText::Parse(text);
    const tStoredList stored = ReadStoredList(keys, "17.");
    const std::string lines = ReadCountedLines(stored);
    tCountedLinesMemo remembered("17.");
    remembered.Remember(lines, stored);
    KeyValueText fromMemory;
    remembered.WriteTo(fromMemory, lines);
    tCountedLinesMemo fresh("17.");
    KeyValueText rendered;
    fresh.WriteTo(rendered, lines);
    EXPECT_EQ(fromMemory.Render(), rendered.Render());
    EXPECT_EQ(rendered.Render().empty(), TrimmedView(lines).empty());
  }
}

// The items of a counted list taken out while parsing: those a look-up by their key would
// find, in the order of the text.
TEST(SavedStateTest, ATakerKeepsTheItemsTheCountReachesUnderTheirOwnKeys) {
  tCountedItemsTaker taker("H.");
  // With Count=3 the indexes 0 to 2 are items. "h.0" comes first and matches without regard to
  // case, so the later "H.0" loses. "H.01", "H.-1", "H.x" and the overlong number are not spelled
  // as an index would be.
  const KeyValueText keys = KeyValueText::ParseAnsi(
      "H.2=third\r\nH.Count=3\r\nh.0=first\r\nH.0=later\r\nH.01=padded\r\nH.-1=minus\r\n"
      "H.3=beyond\r\nH.99999999999=huge\r\nH.x=no\r\nG.1=other\r\n",
      taker);
  // Items gives text order, so "third" from H.2 precedes "first" from h.0; the next test uses
  // ItemsByIndex instead.
  EXPECT_EQ(taker.Items(keys), (std::vector<std::string_view>{"third", "first"}));
  EXPECT_EQ(ReadInteger(keys, "H.Count", 0), 3);
  EXPECT_EQ(keys.Get("H.3"), std::nullopt); // an item, taken though beyond the count
  EXPECT_EQ(keys.Get("H.01"), "padded");
  EXPECT_EQ(keys.Get("G.1"), "other");
}

// The lines that hold a list's items exactly as a save writes them can be kept as they stand;
// any other spelling or order must not be taken for them.
TEST(SavedStateTest, ATakerFindsTheItemsLinesOnlyWhenASaveWouldWriteThemSo) {
  const std::string run = "H.0=a\r\nH.1=b\r\nH.2=c\r\n";
  struct Case {
    const char* name;
    std::string text;
    std::string expected; // the lines found, or empty
  };
  const Case cases[] = {
      {"the items one after another", "0=x\r\nH.Count=3\r\n" + run + "4=y\r\n", run},
      {"the count after them", run + "H.Count=3\r\n", run},
      {"the last line without its break", "H.Count=3\r\nH.0=a\r\nH.1=b\r\nH.2=c", ""},
      {"another line between", "H.Count=3\r\nH.0=a\r\n5=z\r\nH.1=b\r\nH.2=c\r\n", ""},
      {"lone line feeds", "H.Count=3\nH.0=a\nH.1=b\nH.2=c\n", ""},
      {"a key in other letters", "H.Count=3\r\nH.0=a\r\nh.1=b\r\nH.2=c\r\n", ""},
      {"out of order", "H.Count=3\r\nH.1=b\r\nH.0=a\r\nH.2=c\r\n", ""},
      {"an empty item", "H.Count=3\r\nH.0=a\r\nH.1=\r\nH.2=c\r\n", ""},
      {"an item written twice", "H.Count=3\r\n" + run + "H.1=again\r\n", ""},
      {"fewer items than counted", "H.Count=4\r\n" + run, ""},
      {"more items than counted", "H.Count=2\r\n" + run, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tCountedItemsTaker taker("H.");
    const KeyValueText keys = KeyValueText::ParseAnsi(c.text, taker);
    EXPECT_EQ(taker.SavedLines(c.text, ReadItemCount(keys, "H.")), c.expected);
  }
  // A run of more than ten items counts its keys on.
  std::string many = "H.Count=12\r\n";
  for (int i = 0; i < 12; ++i)
    many += "H." + std::to_string(i) + "=i\r\n";
  tCountedItemsTaker taker("H.");
  const KeyValueText keys = KeyValueText::ParseAnsi(many, taker);
  EXPECT_EQ(taker.PresentItems(keys).size(), 12u);
  EXPECT_EQ(taker.SavedLines(many, 12), std::string_view(many).substr(many.find("H.0")));
}

// Out of their run the items come in index order, without the empty ones a count makes up.
TEST(SavedStateTest, ATakerHandsOverTheItemsPresentInIndexOrder) {
  tCountedItemsTaker taker("H.");
  const KeyValueText keys =
      KeyValueText::ParseAnsi("H.Count=70000\r\nH.5=b\r\nH.0=a\r\nH.3=\r\nH.65536=c\r\n", taker);
  EXPECT_EQ(taker.PresentItems(keys), (std::vector<std::string_view>{"a", "b"}));

  // A run that the count reaches beyond is not the list's lines.
  const std::string run = "H.Count=70000\r\nH.0=a\r\nH.1=b\r\n";
  tCountedItemsTaker runTaker("H.");
  const KeyValueText runKeys = KeyValueText::ParseAnsi(run, runTaker);
  EXPECT_EQ(runTaker.PresentItems(runKeys), (std::vector<std::string_view>{"a", "b"}));
  EXPECT_EQ(runTaker.SavedLines(run, ReadItemCount(runKeys, "H.")), "");
}

// A text's lines are saved as the counted list of them, whether rendered afresh or kept from
// the save before.
TEST(SavedStateTest, ATextsLinesAreSavedAsTheListOfThemEachTime) {
  // The memo outlives the loop so that a repeated text can be served from the save before, while a
  // changed one must not be.
  tCountedLinesMemo memo("17.");
  for (const std::string text :
       {"a\r\nb", "a\r\nb", "a\r\n\r\nc\n", "Строка\rдругая=1", "Строка\rдругая=1"}) {
    SCOPED_TRACE(text);
    KeyValueText saved;
    memo.WriteTo(saved, text);
    std::vector<std::string> lines;
    for (const std::string_view line : SplitLines(text))
      lines.emplace_back(line);
    KeyValueText expected;
    SetCountedList(expected, "17.", lines);
    EXPECT_EQ(saved.Render(), expected.Render());
  }
}

// A state written from a rendered list shares its lines; adding to the list later must not
// change the state already written.
TEST(SavedStateTest, AWrittenStateKeepsTheListAsItWasWhenWritten) {
  tRenderedCountedList list("H.");
  list.AddAnsi("a");
  KeyValueText first;
  list.WriteTo(first);
  list.AddAnsi("b");
  KeyValueText second;
  list.WriteTo(second);
  // Both states are rendered only after "b" was added; rendering the first one earlier would not
  // show a change made through shared lines.
  EXPECT_EQ(first.Render(), "H.Count=1\r\nH.0=a\r\n");
  EXPECT_EQ(second.Render(), "H.Count=2\r\nH.0=a\r\nH.1=b\r\n");
}

TEST(SavedStateTest, IntegersReadTheirDefaultWhenUnreadable) {
  // A leading blank is accepted, so " 7" reads as 7, but "1x" is refused as a whole and does not
  // read as 1.
  const KeyValueText keys = KeyValueText::Parse("a=-12\r\nb=\r\nc=1x\r\nd= 7\r\n");
  EXPECT_EQ(ReadInteger(keys, "a", 5), -12);
  EXPECT_EQ(ReadInteger(keys, "b", 5), 5);
  EXPECT_EQ(ReadInteger(keys, "c", 5), 5);
  EXPECT_EQ(ReadInteger(keys, "d", 5), 7);
  EXPECT_EQ(ReadInteger(keys, "missing", 5), 5);
}

TEST(SavedStateTest, DateTimesAreFourteenDigitsAndInvalidOnesReadTheDefault) {
  KeyValueText keys;
  SetDateTime(keys, "t", EncodeDateTime(2020, 1, 1, 12, 0, 0));
  // Day 0 is 30 December 1899 at midnight, so a zero time is still written as fourteen digits and
  // not left out.
  SetDateTime(keys, "zero", 0);
  EXPECT_EQ(keys.Render(), "t=20200101120000\r\nzero=18991230000000\r\n");
  EXPECT_DOUBLE_EQ(ReadDateTime(keys, "t", 1), EncodeDateTime(2020, 1, 1, 12, 0, 0));
  // Month 13 has the right number of digits but is no date, so the default 1 comes back.
  EXPECT_DOUBLE_EQ(ReadDateTime(KeyValueText::Parse("t=20201301120000"), "t", 1), 1);
}

TEST(SavedStateTest, MoneyHasFiveDecimalsAndReadsHalvesToEven) {
  KeyValueText keys;
  // One unit of money is a ten-thousandth: 125000 is 12.5, and the fifth decimal written is 0.
  SetMoney(keys, "23", 125000);
  EXPECT_EQ(keys.Render(), "23=12.50000\r\n");
  const struct {
    const char* text;
    // 0.00005 is half a unit and goes to the even 0, while 0.00015 is one and a half and goes to
    // the even 2. Text that is no number reads as 0.
    int64_t money;
  } cases[] = {{"12.5", 125000}, {" 12.50000", 125000}, {"0.00005", 0},
               {"0.00015", 2},   {"-1.25", -12500},     {"abc", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadMoney(KeyValueText::Parse(std::string("23=") + c.text), "23"), c.money);
  }
}

TEST(SavedStateTest, StateGoesToTheBufferOnlyWhenItFitsAndAlwaysReportsItsLength) {
  const KeyValueText text = KeyValueText::Parse("1=Я"); // five Windows-1251 bytes with CR LF
  std::array<uint8_t, 8> buffer{};
  int32_t size = 0;

  // The span is exactly as long as the state, and the three bytes behind it must stay zero.
  EXPECT_TRUE(CopyStateToBuffer(text, std::span(buffer.data(), 5), size));
  EXPECT_EQ(size, 5);
  EXPECT_EQ(buffer, (std::array<uint8_t, 8>{'1', '=', 0xDF, '\r', '\n', 0, 0, 0}));

  std::array<uint8_t, 4> small{};
  // One byte short means that nothing is written, not even the part that would fit, while size
  // still tells the caller how much room is needed.
  EXPECT_FALSE(CopyStateToBuffer(text, small, size));
  EXPECT_EQ(size, 5);
  EXPECT_EQ(small, (std::array<uint8_t, 4>{}));

  EXPECT_FALSE(CopyStateToBuffer(text, {}, size));
  EXPECT_EQ(size, 5);
}

TEST(SavedStateTest, StateBytesAreWindows1251) {
  // The bytes end without a line break, and the last line is read all the same.
  const std::array<uint8_t, 3> bytes{'5', '=', 0xDF};
  EXPECT_EQ(KeyValueText::ParseAnsi(AnsiBytes(bytes)).Value("5"), "Я");
}

} // namespace
} // namespace pt
