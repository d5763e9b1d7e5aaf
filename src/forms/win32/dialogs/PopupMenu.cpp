#include "forms/win32/dialogs/PopupMenu.h"

#include "forms/model/ShortCutText.h"
#include "forms/win32/dialogs/ModalDialog.h"
#include "platform/win32/WideText.h"

namespace pt {

int ShowPopupMenu(HWND owner, tScreenPoint at, const std::vector<tMenuItem>& items) {
  const HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < items.size(); ++i) {
    const tMenuItem& item = items[i];
    if (!item.visible) {
      continue;
    }
    if (item.IsSeparator()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::wstring text = Widen(item.caption);
    if (const std::string shortCut = ShortCutText(item.shortCut); !shortCut.empty()) {
      text += L'\t' + Widen(shortCut);
    }
    // Command 0 means "no choice" to the menu loop: the items count from 1.
    AppendMenuW(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), i + 1, text.c_str());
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
