#include "blank/BlankHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blank/SavedState.h"
#include "rtl/DateTime.h"
#include "rtl/KeyValueText.h"

namespace pt {
namespace {

using Lines = std::vector<std::string>;

TDateTime At(int day, int hour, int minute, int second) {
  return EncodeDateTime(2024, 1, day, hour, minute, second);
}

tBlankHistory::Entry EntryAt(const tBlankHistory& history, int index) {
  tBlankHistory::Entry entry;
  EXPECT_TRUE(history.GetEntry(index, entry));
  return entry;
}

tBlankHistory Unpacked(const Lines& packed) {
  tBlankHistory history;
  history.Unpack(packed);
  return history;
}

TEST(BlankHistoryTest, EntriesAreLinesWithATimeStampKeptInTimeOrder) {
  tBlankHistory history;
  EXPECT_EQ(history.Add("later", At(31, 10, 0, 0)), 0);
  EXPECT_EQ(history.Add("earlier", At(31, 9, 30, 5)), 0);
  // Entries of the same second are ordered by their texts, letter case ignored.
  EXPECT_EQ(history.Add("Beta", At(31, 9, 30, 5)), 0);
  EXPECT_EQ(history.Add("alpha", At(31, 9, 30, 5)), 0);

  EXPECT_EQ(history.Line(0), "20240131093005|alpha");
  EXPECT_EQ(history.Line(1), "20240131093005|Beta");
  EXPECT_EQ(history.Line(2), "20240131093005|earlier");
  EXPECT_EQ(history.Line(3), "20240131100000|later");
}

TEST(BlankHistoryTest, MillisecondsAreDropped) {
  tBlankHistory history;
  history.Add("x", EncodeDateTime(2024, 1, 31, 9, 30, 5, 999));
  EXPECT_EQ(history.Line(0), "20240131093005|x");
}

TEST(BlankHistoryTest, IdenticalEntriesAreAllKept) {
  tBlankHistory history;
  history.Add("same", At(31, 9, 0, 0));
  history.Add("same", At(31, 9, 0, 0));
  ASSERT_EQ(history.Count(), 2);
  EXPECT_EQ(history.Line(0), history.Line(1));
}

TEST(BlankHistoryTest, OnlyTheFirstBarSeparatesTimeAndText) {
  tBlankHistory history;
  history.Add("Инф.=a|b|c", At(31, 9, 30, 5));
  const auto entry = EntryAt(history, 0);
  EXPECT_EQ(entry.text, "Инф.=a|b|c");
  EXPECT_DOUBLE_EQ(entry.time, At(31, 9, 30, 5));
}

TEST(BlankHistoryTest, GetEntryOutsideTheRangeGivesNothing) {
  tBlankHistory history;
  history.Add("x", At(31, 9, 0, 0));
  for (int index : {-1, 1}) {
    tBlankHistory::Entry entry{1.0, "stale"};
    EXPECT_FALSE(history.GetEntry(index, entry));
    EXPECT_EQ(entry.time, 0);
    EXPECT_EQ(entry.text, "");
  }
}

TEST(BlankHistoryTest, PackStartsAnHourLineAtEveryNewHour) {
  tBlankHistory history;
  history.Add("Присоединен вызов", At(31, 9, 59, 59));
  history.Add("Отсоединен вызов", At(31, 10, 0, 0));
  history.Add("Архивирован", At(31, 10, 7, 9));
  Lines packed{"stale line"};
  history.Pack(packed);
  EXPECT_EQ(packed, (Lines{"H2024013109", "I5959Присоединен вызов", "H2024013110", "I0000Отсоединен вызов",
                           "I0709Архивирован"}));
}

TEST(BlankHistoryTest, PackAndUnpackKeepEveryEntryToTheSecond) {
  tBlankHistory history;
  history.Add("one", At(30, 23, 59, 59));
  history.Add("two|with bar", At(31, 0, 0, 1));
  history.Add("two|with bar", At(31, 0, 0, 1));
  history.Add("", At(31, 17, 45, 0));
  Lines packed;
  history.Pack(packed);

  const tBlankHistory restored = Unpacked(packed);
  ASSERT_EQ(restored.Count(), history.Count());
  for (int i = 0; i < history.Count(); ++i)
    EXPECT_EQ(restored.Line(i), history.Line(i));
  Lines again;
  restored.Pack(again);
  EXPECT_EQ(again, packed);
}

TEST(BlankHistoryTest, UnpackReadsItemsRelativeToTheLastHourLine) {
  struct Case {
    const char* name;
    Lines packed;
    std::string line; // the one entry expected
  };
  const Case cases[] = {
      {"item before any hour line", {"I0102text"}, "18991230000102|text"},
      {"seconds beyond 59 are not range-checked", {"H2024013109", "I0561x"}, "20240131090601|x"},
      {"parts are trimmed", {"H2024 131 9", "I 5 7x"}, "20240131090507|x"},
      {"an item without text", {"H2024013109", "I0102"}, "20240131090102|"},
      {"empty lines are skipped", {"", "H2024013109", "", "I0102a"}, "20240131090102|a"},
      {"other first characters are ignored", {"H2024013109", "X0000junk", "I0102a"}, "20240131090102|a"},
      {"an unreadable item line is skipped",
       {"H2024013109", "Ia502bad", "I01", "I0102a"},
       "20240131090102|a"},
      {"an unreadable hour line keeps the hour",
       {"H2024013109", "H2024x13110", "I0102a"},
       "20240131090102|a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const tBlankHistory history = Unpacked(c.packed);
    ASSERT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Line(0), c.line);
  }
}

TEST(BlankHistoryTest, UnpackReplacesEveryEntry) {
  tBlankHistory history;
  history.Add("old", At(31, 9, 0, 0));
  history.Unpack({"H2024013110", "I0000new"});
  ASSERT_EQ(history.Count(), 1);
  EXPECT_EQ(EntryAt(history, 0).text, "new");
}

TEST(BlankHistoryTest, AnHourLineThatMakesNoValidDateOrHourFails) {
  for (const char* line : {"H2024133109", "H2024023009", "H2024013124", "H0000013109"}) {
    SCOPED_TRACE(line);
    tBlankHistory history;
    EXPECT_THROW(history.Unpack({line, "I0000x"}), tHistoryError);
  }
}

// Minutes are not range-checked, so an item may land after its hour; after the last hour of
// 9999 there is no time to give it.
TEST(BlankHistoryTest, AnItemPastTheLastDateFails) {
  tBlankHistory history;
  history.Unpack({"H9999123123", "I5959last second"});
  EXPECT_EQ(history.Count(), 1);
  for (const char* item : {"I6000", "I5960", "I9999x"}) {
    SCOPED_TRACE(item);
    EXPECT_THROW(history.Unpack({"H9999123123", item}), tHistoryError);
  }
  history.Unpack({"H9999123122", "I6000next hour"});
  EXPECT_EQ(history.Line(0), "99991231230000|next hour");
}

// Unpacking sorts all entries at once; the result is what adding them one by one gives,
// including entries of one second whose texts differ only in letter case (each added one
// goes before the equal ones already there).
TEST(BlankHistoryTest, UnpackOrdersEntriesAsAddingThemOneByOne) {
  const Lines packed = {"H2024010510",
                        "I3000b",
                        "I1000Взят",
                        "I3000B",
                        "I1000ВЗЯТ",
                        "I0500z",
                        "H2024010509",
                        "I5959late",
                        "I3000b",
                        "I1000взят",
                        "I7500beyond the hour",
                        "H1899122923",
                        "I0102old",
                        "H1000010100",
                        "I5958first year"};
  tBlankHistory added;
  TDateTime hour = 0;
  for (const std::string& line : packed) {
    if (line[0] == 'H') {
      hour = EncodeDateTime(std::stoi(line.substr(1, 4)), std::stoi(line.substr(5, 2)),
                            std::stoi(line.substr(7, 2)), std::stoi(line.substr(9, 2)), 0, 0);
      continue;
    }
    added.Add(line.substr(5),
              IncSecond(hour, std::stoi(line.substr(1, 2)) * 60 + std::stoi(line.substr(3, 2))));
  }
  const tBlankHistory unpacked = Unpacked(packed);
  ASSERT_EQ(unpacked.Count(), added.Count());
  for (int i = 0; i < added.Count(); ++i)
    EXPECT_EQ(unpacked.Line(i), added.Line(i)) << i;
  // Packing gives the hours and items back, in time order.
  Lines repacked;
  unpacked.Pack(repacked);
  EXPECT_EQ(repacked.front(), "H1000010100");
  EXPECT_EQ(Unpacked(repacked).Count(), added.Count());
}

// The history's saved lines are kept from one save to the next and extended as entries are
// added; whatever happened in between, a save must write what writing every packed item
// afresh writes.
std::string Saved(const tBlankHistory& history) {
  KeyValueText keys;
  history.WriteTo(keys);
  return keys.Render();
}

std::string SavedAfresh(const tBlankHistory& history) {
  Lines packed;
  history.Pack(packed);
  KeyValueText keys;
  SetCountedList(keys, tBlankHistory::kKeyPrefix, packed);
  return keys.Render();
}

TEST(BlankHistoryTest, EverySaveWritesWhatPackingAfreshWrites) {
  using Step = void (*)(tBlankHistory&);
  struct Case {
    const char* name;
    std::vector<Step> steps; // a save follows each
  };
  const Step inHour = [](tBlankHistory& h) { h.Add("в том же часе", At(31, 9, 40, 0)); };
  const Step nextHour = [](tBlankHistory& h) { h.Add("Отсоединен", At(31, 10, 0, 1)); };
  const Step earlier = [](tBlankHistory& h) { h.Add("раньше", At(31, 9, 0, 0)); };
  const Step sameSecond = [](tBlankHistory& h) { h.Add("A", At(31, 10, 0, 1)); };
  const Step cleared = [](tBlankHistory& h) { h.Clear(); };
  const Step unpacked = [](tBlankHistory& h) { h.Unpack({"H2024013108", "I0000Создан"}); };
  const Case cases[] = {
      {"added after the last, in its hour", {inHour, inHour}},
      {"added after the last, in a new hour", {nextHour}},
      {"added before the last", {nextHour, earlier}},
      {"added in the last second, ordered before it by text", {nextHour, sameSecond}},
      {"cleared and added again", {cleared, inHour, nextHour}},
      {"unpacked over it, then added to", {unpacked, inHour, earlier}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tBlankHistory history;
    history.Add("Присоединен", At(31, 9, 30, 0));
    EXPECT_EQ(Saved(history), SavedAfresh(history));
    for (const Step step : c.steps) {
      step(history);
      EXPECT_EQ(Saved(history), SavedAfresh(history));
    }
  }
}

// A history loaded in the form a save writes is kept packed until its entries are read or an
// entry goes before its last. Whatever is done to it, it must read, add and save as a history
// whose entries were built at once: here one loaded with an empty item more, which unpacking
// skips but no save writes.
TEST(BlankHistoryTest, AHistoryKeptPackedBehavesAsOneBuiltAtOnce) {
  const std::vector<Lines> loads = {
      {"H2024013109", "I3000a", "I4500b", "H2024013110", "I0001c"},
      {"H2024013109", "I3000a", "H2024013109", "I4500b"}, // an hour twice
      {"H2024013109", "H2024013110", "I0001c"},           // an hour without items
      {"H2024013110", "I0001c", "H2024013109", "I3000a"}, // hours out of order
      {"H2024013109", "I4500b", "I3000a"},                // items out of order
      {"H2024013109", "I3000B", "I3000b"},                // one second, texts but for case equal
      {"H2024013109", "I3000b", "I3000b"},                // one line twice
      {"H2024013109", "I 5 7x", "I0102y"},                // padded parts
      {"H2024013109", "I0561x"},                          // seconds beyond the minute
      {"I0102text", "H2024013109", "I0102a"},             // an item before any hour
      {"H2024013109", "I3000a\rb", "I3001c\nd"},          // line breaks inside items
  };
  using Step = int (*)(tBlankHistory&);
  const std::pair<const char*, Step> steps[] = {
      {"nothing", [](tBlankHistory&) { return 0; }},
      {"add after the last", [](tBlankHistory& h) { return h.Add("позже", At(31, 11, 0, 0)); }},
      {"add the last line again", [](tBlankHistory& h) { return h.Add("c", At(31, 10, 0, 1)); }},
      {"add it twice",
       [](tBlankHistory& h) { return h.Add("c", At(31, 10, 0, 1)) * 100 + h.Add("c", At(31, 10, 0, 1)); }},
      {"add it in other letters", [](tBlankHistory& h) { return h.Add("C", At(31, 10, 0, 1)); }},
      {"add earlier", [](tBlankHistory& h) { return h.Add("раньше", At(31, 8, 0, 0)); }},
      {"add two lines", [](tBlankHistory& h) { return h.Add("две\r\nстроки", At(31, 12, 0, 0)); }},
      {"clear and add",
       [](tBlankHistory& h) {
         h.Clear();
         return h.Add("снова", At(31, 12, 0, 0));
       }},
  };
  for (const Lines& load : loads) {
    for (const auto& [name, step] : steps) {
      SCOPED_TRACE(load.front() + " ... " + load.back() + ": " + name);
      tBlankHistory kept = Unpacked(load);
      Lines withEmpty = load;
      withEmpty.push_back("");
      tBlankHistory built = Unpacked(withEmpty);
      EXPECT_EQ(Saved(kept), SavedAfresh(built));
      EXPECT_EQ(step(kept), step(built));
      EXPECT_EQ(Saved(kept), SavedAfresh(built));
      ASSERT_EQ(kept.Count(), built.Count());
      for (int i = 0; i < built.Count(); ++i)
        EXPECT_EQ(kept.Line(i), built.Line(i)) << i;
    }
  }
}

} // namespace
} // namespace pt
