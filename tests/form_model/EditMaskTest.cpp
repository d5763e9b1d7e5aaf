// The masked fields' masks read from the design's notation.
#include "forms/model/EditMask.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

// One letter per place: R required digit, O optional digit, the literal itself otherwise.
std::string Places(const tEditMask& mask) {
  std::string text;
  for (const tMaskSlot& slot : mask.places) {
    switch (slot.place) {
    case tMaskPlace::DigitRequired:
      text += 'R';
      break;
    case tMaskPlace::DigitOptional:
      text += 'O';
      break;
    case tMaskPlace::Literal:
      text += slot.literal;
      break;
    }
  }
  return text;
}

TEST(EditMask, TheOrderFormsMasksGiveTheirPlacesSeparatorsAndBlank) {
  const struct {
    const char* design;
    const char* places;
  } cases[] = {
      {"!99/99/9999;1; ", "OO.OO.OOOO"},
      {"!90:00;1; ", "OR:RR"},
      {"!999м.99с.;1; ", "OOOм.OOс."},
      {"00\\/0;0;_", "RR/R"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Places(ParseEditMask(c.design)), c.places) << c.design;
  }
  EXPECT_EQ(ParseEditMask("!99/99/9999;1; ").blank, " ");
  EXPECT_TRUE(ParseEditMask("!99/99/9999;1; ").keepsLiterals);
  const tEditMask dropped = ParseEditMask("00\\/0;0;_");
  EXPECT_FALSE(dropped.keepsLiterals);
  EXPECT_EQ(dropped.blank, "_");
  EXPECT_EQ(Places(ParseEditMask("99/99", "-")), "OO-OO");
}

} // namespace
} // namespace pt
