// The protected phone list's rules: entering, the keys and characters of a read-only list,
// leaving it.

#include "forms/model/PhoneListRules.h"

#include <gtest/gtest.h>

#include "forms/model/VirtualKeyCodes.h"

namespace pt {
namespace {

// Entering trims blanks at both ends, tabs and no-break spaces included, and adds a comma unless
// one is there or the text is empty. The protected length leaves that comma out: "1234," protects
// 4 characters and "1234,5678," protects 9. The caret goes to the end, ready for a new number.
TEST(PhoneListRules, EnteringProtectsTheListAndOpensItWithAComma) {
  const struct {
    std::u32string text;
    std::u32string entered;
    int32_t protectedLength;
  } cases[] = {
      {U"  1234 ", U"1234,", 4},
      {U"1234,5678,", U"1234,5678,", 9},
      {U"", U"", 0},
      {U"\u00A0 12\t", U"12,", 2},
  };
  for (const auto& c : cases) {
    tPhoneListState field{c.text, 0, 0, 0, false};
    PhoneLists::Enter(field);
    EXPECT_EQ(field.text, c.entered);
    EXPECT_EQ(field.protectedLength, c.protectedLength);
    EXPECT_EQ(field.selStart, static_cast<int32_t>(field.text.size()));
  }
}

TEST(PhoneListRules, KeySequencesOnAReadOnlyList) {
  struct Key {
    uint16_t key;
    char32_t character; // 0: types none
  };
  const struct {
    const char* name;
    std::vector<Key> keys;
    std::u32string expected;
    bool modified;
  } cases[] = {
      {"type after the comma", {{'5', U'5'}, {'6', U'6'}}, U"123,56", true},
      {"and Backspace it away", {{'5', U'5'}, {vkBack, 0}}, U"123,", true},
      {"the comma cannot be deleted", {{vkBack, 0}, {vkBack, 0}}, U"123,", false},
      {"Delete does nothing", {{vkDelete, 0}}, U"123,", false},
      {"letters of both alphabets and separators",
       {{'A', U'a'}, {0, U'Ж'}, {vkSubtract, U'-'}},
       U"123,aЖ-",
       true},
      {"other characters are dropped", {{vkAdd, U'+'}, {vkDivide, U'/'}, {0, U'ё'}}, U"123,", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tPhoneListState field{U"123", 0, 0, 0, false};
    PhoneLists::Enter(field);
    ASSERT_EQ(field.text, U"123,");
    for (const Key& key : c.keys) {
      // Each stroke goes through KeyDown and then, if it types something, through Character.
      // Backspace does its work in the first; a letter without a key code comes with key 0.
      PhoneLists::KeyDown(field, key.key);
      if (key.character != 0) {
        PhoneLists::Character(field, key.character);
      }
    }
    EXPECT_EQ(field.text, c.expected);
    EXPECT_EQ(field.modified, c.modified);
  }
  // A protected digit before the caret stays.
  tPhoneListState inside{U"123,", 2, 0, 3, false};
  PhoneLists::KeyDown(inside, vkBack);
  EXPECT_EQ(inside.text, U"123,");
}

TEST(PhoneListRules, TypingReplacesTheSelectionKeepingAtMostAHundredCharactersAfterIt) {
  // The fields are text, selection start, selection length, protected length and the modified
  // flag. Three of the 150 nines are selected and replaced, which leaves 147, and these are cut to
  // 100.
  tPhoneListState field{U"1," + std::u32string(150, U'9'), 2, 3, 1, false};
  PhoneLists::Character(field, U'7');
  EXPECT_EQ(field.text, U"1,7" + std::u32string(100, U'9'));
  EXPECT_EQ(field.selStart, 3);
  EXPECT_TRUE(field.modified);

  // The caret stands between the protected 12 and its comma, where a digit would turn the old
  // number into 125.
  tPhoneListState atComma{U"12,", 2, 0, 2, false};
  PhoneLists::Character(atComma, U'5');
  EXPECT_EQ(atComma.text, U"12,") << "only a blank or a comma right at the protected end";
  PhoneLists::Character(atComma, U' ');
  EXPECT_EQ(atComma.text, U"12 ,");
}

TEST(PhoneListRules, LeavingDropsOneTrailingCommaAndProtectsTheWholeText) {
  // Only one of the two commas goes, so 8 characters become 7 and all 7 are protected. The result
  // tells whether the list was modified.
  tPhoneListState field{U"123,45,,", 8, 0, 3, true};
  EXPECT_TRUE(PhoneLists::Leave(field));
  EXPECT_EQ(field.text, U"123,45,");
  EXPECT_EQ(field.protectedLength, 7);
  tPhoneListState plain{U"123", 3, 0, 3, false};
  EXPECT_FALSE(PhoneLists::Leave(plain));
}

} // namespace
} // namespace pt
