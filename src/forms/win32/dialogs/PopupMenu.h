#pragma once

// A popup menu of the form through the system's own menu loop: each item with its caption
// and, right-aligned, the text of its short-cut; disabled items greyed; separators.

#include <windows.h>

#include <string>
#include <vector>

namespace pt {

struct tMenuLine {
  std::string caption;  // UTF-8; empty with `separator`
  std::string shortCut; // the short-cut's text ("Ins", "Ctrl+PgUp"), or empty
  bool enabled = true;
  bool separator = false;
};

// Shows the menu at the screen point, owned by `owner`'s window, and answers the index of
// the chosen line, or -1 when the menu was closed without a choice.
int ShowPopupMenu(HWND owner, POINT at, const std::vector<tMenuLine>& lines);

} // namespace pt
