#pragma once

// A list box of a dialog that runs something of the dialog's own on Space or on a press of
// the left mouse button, before the list box's own handling.

#include <windows.h>

#include <functional>

namespace pt {

struct tListHooks {
  std::function<bool()> onSpace;           // true: the key is taken
  std::function<bool(POINT)> onLeftButton; // client point; true: the press is taken
};

// `hooks` must outlive the list box.
void HookList(HWND list, tListHooks& hooks);

} // namespace pt
