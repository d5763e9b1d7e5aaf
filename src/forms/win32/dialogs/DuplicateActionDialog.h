#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace pt {

// Asked when a blank without charged money is duplicated: what becomes of the current blank.
// The dialog shows the message over a list of the actions, centred on its owner, with a
// drop shadow; Enter, Space or a double click on the selected action confirm it, Esc and the
// close box cancel; it is dragged by its message.
struct tDuplicateActionRequest {
  std::string caption; // UTF-8
  std::string message;
  std::vector<std::string> actions; // top to bottom
  int preselected = 0;
};

// The index of the confirmed action, or -1.
int ShowDuplicateActionDialog(HWND owner, const tDuplicateActionRequest& request);

} // namespace pt
