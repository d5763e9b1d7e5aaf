/*
 * Types key strings into a masked field and compares the text and the caret that result. The masks
 * are parsed once and shared by the rows, and each row builds its own field from a mask and a
 * start text. The test owns the caret: the field is told where it is and answers with the new
 * place, so every key depends on the caret left by the one before.
 */
#include "forms/model/MaskedText.h"

#include <gtest/gtest.h>

#include <string>

#include "forms/model/EditMask.h"

namespace pt {
namespace {

// The order form's three masks, as its description writes them.
const tEditMask& DateMask() {
  // The static local outlives the test, which the reference held in each tTyping row relies on.
  static const tEditMask mask = ParseEditMask("!99/99/9999;1; ");
  return mask;
}
const tEditMask& DurationMask() {
  static const tEditMask mask = ParseEditMask("!999м.99с.;1; ");
  return mask;
}

// Each row types its keys ('<' Backspace, '>' Delete) into a field from its start.
struct tTyping {
  const char* what;
  const tEditMask& mask;
  const char* start;
  const char* keys;
  const char* text;
  // Counts characters, not bytes: after 00500 the duration's caret is 7, past three digits, two
  // literals and two digits.
  int32_t caret;
};

TEST(MaskedText, KeysGoIntoTheDigitPlacesAndLeaveTheLiterals) {
  const tTyping rows[] = {
      {"empty date", DateMask(), "", "", "  .  .    ", 0},
      {"a whole date skips the dots", DateMask(), "", "02012027", "02.01.2027", 10},
      {"a letter is refused", DateMask(), "", "0a2", "02.  .    ", 2},
      {"a full field takes no more", DateMask(), "", "020120279", "02.01.2027", 10},
      {"Backspace blanks the digit before the caret", DateMask(), "", "020<", "02.  .    ", 3},
      {"Backspace over a dot blanks the digit before it", DateMask(), "", "020<<", "0 .  .    ", 1},
      {"Backspace at the start changes nothing", DateMask(), "", "<", "  .  .    ", 0},
      {"a held text is kept, its wrong characters blank", DateMask(), "3x.12.2026", "", "3 .12.2026", 0},
      {"Delete blanks the place at the caret", DateMask(), "31.12.2026", ">", " 1.12.2026", 0},
      {"the duration's Cyrillic literals stay", DurationMask(), "", "00500", "005м.00с.", 7},
  };
  for (const tTyping& row : rows) {
    SCOPED_TRACE(row.what);
    tMaskedText field(row.mask, row.start);
    int32_t caret = 0;
    for (const char* key = row.keys; *key != '\0'; ++key) {
      if (*key == '<') {
        // The caret returned lies on the blanked place, so 020<< goes from 4 to 3, then over the
        // dot to 1.
        caret = field.EraseBefore(caret);
      } else if (*key == '>') {
        field.EraseAt(caret);
      } else if (const int32_t next = field.Type(caret, static_cast<char32_t>(*key)); next >= 0) {
        // A negative answer means the key was refused and the caret stays, so in 0a2 the 2 still
        // lands in the second place.
        caret = next;
      }
    }
    EXPECT_EQ(field.Text(), row.text);
    EXPECT_EQ(caret, row.caret);
  }
}

} // namespace
} // namespace pt
