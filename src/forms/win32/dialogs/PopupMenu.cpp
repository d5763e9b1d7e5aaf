#include "forms/win32/dialogs/PopupMenu.h"

#include "forms/win32/dialogs/ModalDialog.h"
#include "platform/win32/WideText.h"

namespace pt {

int ShowPopupMenu(HWND owner, POINT at, const std::vector<tMenuLine>& lines) {
  const HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < lines.size(); ++i) {
    const tMenuLine& line = lines[i];
    if (line.separator) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::wstring text = Widen(line.caption);
    if (!line.shortCut.empty()) {
      text += L'\t' + Widen(line.shortCut);
    }
    // Command 0 means "no choice" to the menu loop: the items count from 1.
    AppendMenuW(menu, MF_STRING | (line.enabled ? MF_ENABLED : MF_GRAYED), i + 1, text.c_str());
  }
  const HWND window = DialogOwner(owner);
  const HWND focused = GetFocus();
  // The menu closes on a click elsewhere only when its owner is in the foreground; and the
  // message afterwards lets a second menu open at once.
  SetForegroundWindow(window);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON,
                     at.x, at.y, 0, window, nullptr));
  PostMessageW(window, WM_NULL, 0, 0);
  DestroyMenu(menu);
  if (focused != nullptr && IsWindow(focused)) {
    SetFocus(focused);
  }
  return chosen > 0 ? static_cast<int>(chosen) - 1 : -1;
}

} // namespace pt
