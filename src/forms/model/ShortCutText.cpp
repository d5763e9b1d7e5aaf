/*
 * Names the key first, since a key without a name gives no text whatever its modifiers, then puts
 * the modifiers in front in the fixed order Shift, Ctrl, Alt.
 */
#include "forms/model/ShortCutText.h"

#include "forms/model/VirtualKeyCodes.h"

namespace pt {

namespace {

std::string KeyName(uint16_t key) {
  switch (key) {
  case vkBack:
    return "BkSp";
  case vkTab:
    return "Tab";
  case vkReturn:
    return "Enter";
  case vkEscape:
    return "Esc";
  case vkSpace:
    return "Space";
  case vkPrior:
    return "PgUp";
  case vkNext:
    return "PgDn";
  case vkEnd:
    return "End";
  case vkHome:
    return "Home";
  case vkLeft:
    return "Left";
  case vkUp:
    return "Up";
  case vkRight:
    return "Right";
  case vkDown:
    return "Down";
  case vkInsert:
    return "Ins";
  case vkDelete:
    return "Del";
  default:
    break;
  }
  if (key >= vkF1 && key <= vkF24) {
    // Counted from 1: key 121 gives 121 - 112 + 1, so "F10".
    return "F" + std::to_string(key - vkF1 + 1);
  }
  // These key numbers are the character codes themselves, so 65 becomes "A" by a plain cast.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
    return std::string(1, static_cast<char>(key));
  }
  // Keypad keys and lone modifiers end up here and so have no text.
  return {};
}

} // namespace

std::string ShortCutText(const tShortCut& shortCut) {
  const std::string key = KeyName(shortCut.key);
  if (key.empty()) {
    return {};
  }
  std::string text;
  if ((shortCut.shift & ssShift) != 0) {
    text += "Shift+";
  }
  if ((shortCut.shift & ssCtrl) != 0) {
    text += "Ctrl+";
  }
  if ((shortCut.shift & ssAlt) != 0) {
    text += "Alt+";
  }
  return text + key;
}

} // namespace pt
