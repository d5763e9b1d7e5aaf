#pragma once

#include <windows.h>

#include <string>

namespace pt {

// Asked when a blank without charged money is duplicated: what becomes of the current blank.
// The dialog (its look is the model's description) shows the message over the list of the
// actions, centred on its owner, with a drop shadow; Enter, Space or a double click on the
// selected action confirm it, Esc and the close box cancel; it is dragged by its message.
// Answers the confirmed action's index (a tDuplicateAction), or -1.
int ShowDuplicateActionDialog(HWND owner, const std::string& caption, int preselected = 0);

} // namespace pt
