/*
 * Checks the text shown for a shortcut: the prefixes come as Shift, Ctrl, Alt whatever order the
 * flags are written in, and without a key the text is empty even with Ctrl set.
 */
#include "forms/model/ShortCutText.h"

#include <gtest/gtest.h>

#include "forms/model/VirtualKeyCodes.h"

namespace pt {
namespace {

TEST(ShortCutText, NamesTheKeyAfterItsShiftKeys) {
  const struct {
    tShortCut shortCut;
    const char* text;
  } cases[] = {
      {{vkInsert, 0}, "Ins"},
      {{vkPrior, ssCtrl}, "Ctrl+PgUp"},
      {{vkNext, ssCtrl}, "Ctrl+PgDn"},
      {{vkF1 + 9, ssShift}, "Shift+F10"},
      {{'P', ssCtrl | ssAlt | ssShift}, "Shift+Ctrl+Alt+P"},
      {{vkEscape, 0}, "Esc"},
      {{0, ssCtrl}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortCutText(c.shortCut), c.text);
  }
}

} // namespace
} // namespace pt
