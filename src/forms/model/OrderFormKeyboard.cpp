/*
 * Resets the duration's caret on a Tab without Shift, then hands every key to the base handler.
 */
#include "forms/model/OrderFormKeyboard.h"

namespace pt {

bool tOrderFormKeyboard::FormKeyDown(const tKeyInput& key) {
  if (key.key == vkTab && (key.shift & ssShift) == 0 && View().FocusedControl() == "meZakDur") {
    View().SetCaret("meZakDur", 0);
  }
  return tFormKeyboard::FormKeyDown(key);
}

} // namespace pt
