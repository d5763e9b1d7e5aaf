#pragma once

// The timed message and question dialog, natively: an icon, the text and a row of buttons,
// sized from the font and centred on the screen. What it shows (caption, texts, which button
// is the default and which one Esc answers, the time-out) is decided by the caller.

#include <windows.h>

#include <string>
#include <vector>

#include "forms/win32/dialogs/DialogClock.h"

namespace pt {

enum class tMessageIcon { None, Warning, Error, Information, Question };

struct tMessageButton {
  std::string name; // the control's name, for the caller's tests and tools
  std::string text; // UTF-8, with "&" marking its accelerator
  int result = 0;   // 0: the button does not close the dialog (Help)
};

struct tMessageRequest {
  std::string caption;
  std::string text;
  tMessageIcon icon = tMessageIcon::None;
  std::vector<tMessageButton> buttons; // left to right
  int defaultButton = -1;              // index into buttons; Enter answers it
  int cancelResult = 0;                // what Esc and the close box answer; 0: they do nothing
  int seconds = 0;                     // the dialog closes by itself after that many; 0 or fewer: never
  int timeoutResult = 0;
};

// Shows the dialog owned by `owner`'s window and answers the result of the button pressed,
// or the time-out result when its seconds ran out on `clock`.
int ShowMessageDialog(HWND owner, const tMessageRequest& request, tDialogClock& clock = SystemDialogClock());

} // namespace pt
