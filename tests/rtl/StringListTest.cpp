/*
 * Exercises a string list as a container, as comma text, as line text, as name=value pairs and in
 * sorted mode. Items and FromItems convert between the list and a plain vector, so whole contents
 * can be compared at once. Comma text and line text are checked in both directions, because the
 * quoting chosen when writing must be undone when reading.
 */
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "rtl/ConvertError.h"

namespace pt {
namespace {

std::vector<std::string> Items(const tStringList& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i)
    items.push_back(list[i]);
  return items;
}

// Relies on Add appending in an unsorted list, so the items keep the order of the vector.
tStringList FromItems(const std::vector<std::string>& items) {
  tStringList list;
  for (const std::string& item : items)
    list.Add(item);
  return list;
}

TEST(StringListCommaText, Reading) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  // Outside quotes a blank separates items just as a comma does. A comma at the very end adds an
  // empty item ("h," gives "h" and ""), but a comma followed only by blanks does not ("a, " gives
  // just "a").
  const Case cases[] = {
      {"a,b c,\"d e\",\"f\"\"g\",,h,", {"a", "b", "c", "d e", "f\"g", "", "h", ""}},
      {",a", {"", "a"}},
      {"  a , b  ", {"a", "b"}},
      {"\"a b\"c,d", {"a b", "c", "d"}},
      {"\"\"", {""}},
      {"\"unterminated", {"unterminated"}},
      {"a,\"\",b", {"a", "", "b"}},
      {"a, ", {"a"}},
      {"", {}},
      {"8495 1234567,ВРМ", {"8495", "1234567", "ВРМ"}},
  };
  for (const Case& c : cases) {
    tStringList list;
    list.SetCommaText(c.text);
    EXPECT_EQ(Items(list), c.items) << c.text;
  }
}

TEST(StringListCommaText, Writing) {
  struct Case {
    std::vector<std::string> items;
    const char* text;
  };
  // A lone empty item must be written as a quoted pair, since empty text reads back as no items.
  // Next to another item the comma already shows it, so {"", "x"} becomes ",x".
  const Case cases[] = {
      {{"a", "b", "c", "d e", "f\"g", "", "h", ""}, "a,b,c,\"d e\",\"f\"\"g\",,h,"},
      {{""}, "\"\""},
      {{"", "x"}, ",x"},
      {{"a\tb", "x=y", "semi;colon", "a,b"}, "\"a\tb\",x=y,semi;colon,\"a,b\""},
      {{}, ""},
      {{"Москва", "Нижний Новгород"}, "Москва,\"Нижний Новгород\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FromItems(c.items).CommaText(), c.text) << c.text;
}

TEST(StringListCommaText, RoundTripsKeepEveryItem) {
  const std::vector<std::vector<std::string>> lists = {
      {"a b", "c,d", "e\"f", "", "g"},
      {"", ""},
      {" lead", "trail "},
      {"\"", "\"\""},
  };
  for (const auto& items : lists) {
    tStringList back;
    back.SetCommaText(FromItems(items).CommaText());
    EXPECT_EQ(Items(back), items) << FromItems(items).CommaText();
  }
}

TEST(StringListText, SplitsAtEveryLineBreakForm) {
  tStringList list;
  // CR LF counts as one break, the two LFs after "c" enclose an empty item, and the final break
  // ends "d" without starting another item. Writing turns each form into CR LF.
  list.SetText("a\r\nb\rc\n\nd\r\n");
  EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b", "c", "", "d"}));
  EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\n\r\nd\r\n");
  list.SetText("");
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, SearchesIgnoreLetterCase) {
  tStringList list = FromItems({"Москва", "ТУЛА", "тула"});
  // Items 1 and 2 both match when case is ignored; the lower index wins.
  EXPECT_EQ(list.IndexOf("тУЛА"), 1);
  EXPECT_EQ(list.IndexOf("москва"), 0);
  EXPECT_EQ(list.IndexOf("Орёл"), -1);
}

TEST(StringList, NameValuePairs) {
  tStringList list = FromItems({"plain", "Key=one=two", "key=shadowed", "=empty name"});
  EXPECT_EQ(list.IndexOfName("KEY"), 1);
  EXPECT_EQ(list.Values("key"), "one=two");
  EXPECT_EQ(list.Names(1), "Key");
  EXPECT_EQ(list.Names(0), "");
  EXPECT_EQ(list.ValueFromIndex(0), "");
  EXPECT_EQ(list.ValueFromIndex(3), "empty name");
  EXPECT_EQ(list.Values("plain"), ""); // an item without "=" has no name

  // The first match is replaced as a whole, so the item also takes the caller's spelling of the
  // name.
  list.SetValue("KEY", "new");
  EXPECT_EQ(list[1], "KEY=new");
  list.SetValue("other", "x");
  EXPECT_EQ(list[list.Count() - 1], "other=x");
  // An empty value deletes the item, which uncovers the later "key=shadowed".
  list.SetValue("key", "");
  EXPECT_EQ(list.Values("key"), "shadowed");
  // Clearing an absent name adds nothing: four items, plus "other", minus the deleted one, leaves
  // 4.
  list.SetValue("missing", "");
  EXPECT_EQ(list.Count(), 4);
}

TEST(StringList, ObjectsTravelWithTheirItems) {
  tStringList list;
  list.AddObject("РУБЛЬ", 643);
  list.AddObject("ДОЛЛАР", 840);
  // Inserting in front moves the others up together with their objects: "РУБЛЬ" goes from 0 to 1
  // and "ДОЛЛАР" from 1 to 2.
  list.InsertObject(0, "ЕВРО", 978);
  EXPECT_EQ(list.Objects(list.IndexOf("доллар")), 840);
  EXPECT_EQ(list.IndexOfObject(643), 1);
  list.Delete(0);
  EXPECT_EQ(list[0], "РУБЛЬ");
  list.SetObject(0, 1);
  EXPECT_EQ(list.Objects(0), 1);
  // Two items remain, so index 2 is just past the last one, and inserting at 3 would leave a gap.
  EXPECT_THROW(list.Objects(2), std::out_of_range);
  EXPECT_THROW(list.Delete(-1), std::out_of_range);
  EXPECT_THROW(list.Insert(3, "x"), std::out_of_range);
}

TEST(StringListSorted, KeepsDuplicatesInCaseInsensitiveOrder) {
  tStringList list(true);
  list.Add("20240131100000|b");
  list.Add("20240131093005|Отсоединен");
  list.Add("20240131093005|Б");
  list.Add("20240131093005|а");
  const int duplicate = list.Add("20240131093005|а");
  EXPECT_EQ(duplicate, 0); // lands before its equal
  EXPECT_EQ(Items(list), (std::vector<std::string>{"20240131093005|а", "20240131093005|а", "20240131093005|Б",
                                                   "20240131093005|Отсоединен", "20240131100000|b"}));
  int index = -1;
  EXPECT_TRUE(list.Find("20240131093005|б", index));
  EXPECT_EQ(index, 2);
  // A failed search still sets the index, to the place where the text would have to go: after the
  // four 093005 items, before "20240131100000|b".
  EXPECT_FALSE(list.Find("20240131093006", index));
  EXPECT_EQ(index, 4);
  EXPECT_EQ(list.IndexOf("20240131093005|ОТСОЕДИНЕН"), 3);
  // A position picked by the caller could break the order, so a sorted list refuses Insert.
  EXPECT_THROW(list.Insert(0, "x"), ConvertError);
}

TEST(StringListSorted, SortingAnExistingList) {
  tStringList list = FromItems({"в", "Б", "а", "ё", "е", "ж"});
  list.SetSorted(true);
  // "ё" belongs between "е" and "ж"; comparing code points would put it after "я". "Г" then lands
  // at 3, behind "а", "Б" and "в".
  EXPECT_EQ(Items(list), (std::vector<std::string>{"а", "Б", "в", "е", "ё", "ж"}));
  EXPECT_EQ(list.Add("Г"), 3);
}

} // namespace
} // namespace pt
