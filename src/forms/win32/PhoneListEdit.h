#pragma once

#include <windows.h>

namespace pt {

// A native edit that keeps the numbers already dialled of a phone list, by the model's rules
// (PhoneListRules.h): entering it from another of the form's controls applies Enter, and while
// it is read-only its keys and characters go through KeyDown and Character instead of the
// system's edit (which, read-only, refuses paste, cut and clearing itself).
void ProtectPhoneList(HWND edit);

// Called by the control's window procedure after the form's key preview: true when the message
// was the phone list's to handle.
bool TypePhoneList(HWND edit, UINT message, WPARAM wParam);
// The edit got the focus from `previous` (the window that lost it, may be null).
void EnterPhoneList(HWND edit, HWND previous);
void ForgetPhoneList(HWND edit);

} // namespace pt
