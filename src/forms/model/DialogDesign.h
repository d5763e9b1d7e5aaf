#pragma once

// The sizes the forms' dialogs are designed with: the pick list, the duplicate-action dialog
// and the message dialog, whose layout follows its font and text.

#include <cstdint>
#include <vector>

#include "forms/model/FormDesign.h"

namespace pt {

// The pick list: a borderless window that is all list (`lbItems`, or `clbItems` for a
// multiple choice, hidden otherwise).
const tFormDesign& PickListDesign();

// The duplicate-action dialog: the message strip, the three actions, the shadows.
const tFormDesign& DuplicateActionDesign();
// The list's line height: its height shared by its lines.
[[nodiscard]] int32_t DuplicateActionItemHeight(int32_t listHeight, int32_t lines);

// What the message dialog's layout depends on, in pixels.
struct tMessageDialogInput {
  int32_t averageCharWidth = 0; // of the 52 letters A-Z and a-z in the dialog's font
  int32_t charHeight = 0;       // of those letters
  tDesignSize text;             // the message, word-wrapped in half the screen's width
  bool hasIcon = false;
  int32_t buttons = 0; // how many
  tDesignSize screen;
};

struct tMessageDialogLayout {
  tDesignSize client;
  tDesignRect window; // the client area centred on the screen
  tDesignRect icon;   // empty without an icon
  tDesignRect message;
  std::vector<tDesignRect> buttons; // left to right
};

inline constexpr int32_t kMessageIconSize = 32;
// The dialog's font: "MS Sans Serif" bold, 11 points times the narrow screens' factor.
[[nodiscard]] int32_t MessageDialogFontPoints(int32_t screenWidth);
// Margins and sizes count in dialog units of the font's average character.
[[nodiscard]] tMessageDialogLayout MessageDialogLayout(const tMessageDialogInput& input);

} // namespace pt
