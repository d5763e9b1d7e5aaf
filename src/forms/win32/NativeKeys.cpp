#include "forms/win32/NativeKeys.h"

#include "forms/model/VirtualKeyCodes.h"

namespace pt {

tKeyInput KeyInputOf(UINT virtualKey, UINT scanCode) {
  tKeyInput key;
  key.key = static_cast<uint16_t>(virtualKey);
  if (GetKeyState(VK_SHIFT) < 0)
    key.shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0)
    key.shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0)
    key.shift |= ssAlt;
  // Alt+1 is an accelerator for "1": the character as the key types it without Ctrl and Alt.
  BYTE state[256] = {};
  if (GetKeyboardState(state) != FALSE) {
    state[VK_CONTROL] = state[VK_LCONTROL] = state[VK_RCONTROL] = 0;
    state[VK_MENU] = state[VK_LMENU] = state[VK_RMENU] = 0;
    wchar_t typed[4] = {};
    // Flag 4: the keyboard's dead-key state stays as it is.
    if (ToUnicode(virtualKey, scanCode, state, typed, 4, 4) == 1 && typed[0] >= 0x20)
      key.character = typed[0];
  }
  return key;
}

} // namespace pt
