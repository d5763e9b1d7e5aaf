#pragma once

#include <windows.h>

#include "forms/model/FormView.h"

namespace pt {

// A key of the system's as the model takes it: the native virtual key (the protocol's numbers
// are Windows' own), the shift bits held now, and the character the key types without Ctrl and
// Alt in the keyboard's current layout (0 for a key that types none).
tKeyInput KeyInputOf(UINT virtualKey, UINT scanCode);

} // namespace pt
