#pragma once

// A popup menu of the form through the system's own menu loop: each item with its caption
// and, right-aligned, the text of its short-cut; disabled items greyed; separators; hidden
// items left out.

#include <windows.h>

#include <vector>

#include "forms/model/FormView.h"

namespace pt {

// Shows the menu at the screen point, owned by `owner`'s window, and answers the index in
// `items` of the chosen one, or -1 when the menu was closed without a choice.
int ShowPopupMenu(HWND owner, tScreenPoint at, const std::vector<tMenuItem>& items);

} // namespace pt
