#pragma once

// The borderless list that opens at a field, natively: one line is chosen (single choice)
// or several are ticked (check list). Enter takes the selected line (none selected: cancel),
// Esc cancels; the keyboard moves the selection as in any list, typed letters included; a
// left click on a line of the single-choice list takes it, Space and a click on its box tick
// a line of the check list.

#include <windows.h>

#include <string>
#include <vector>

#include "forms/model/DialogAsks.h"
#include "forms/model/PickListPlacement.h"

namespace pt {

// A control's client area on the screen.
tScreenRect ClientAreaOnScreen(HWND control);
// A list opening at `anchor` (or at the screen point (dx, dy) without one), kept inside
// `bounds`' client area (or the screen without one).
tPickListFrame PickListAt(HWND anchor, int dy, int dx, int widthRule, int heightRule, HWND bounds);

// The chosen index, or -1.
int ShowPickList(HWND owner, const tPickListFrame& placement, const std::vector<std::string>& lines,
                 int preselected);
// True when confirmed; then the lines' ticks are those of the list.
bool ShowCheckList(HWND owner, const tPickListFrame& placement, std::vector<tCheckItem>& lines);

} // namespace pt
