#pragma once

// The timed message and question dialog, natively: an icon by type, the text and a row of
// buttons, laid out by the model's rule from the font and centred on the screen. What it shows
// (caption, texts, which button Enter answers and what Esc answers, the count-down) follows
// the model's message rules.

#include <windows.h>

#include <string>

#include "forms/model/DialogAsks.h"
#include "forms/win32/dialogs/DialogClock.h"

namespace pt {

// Shows the dialog owned by `owner`'s window and answers the result of the button pressed,
// or the time-out result when its seconds ran out on `clock`. `applicationTitle` is the
// custom type's caption.
int ShowMessageDialog(HWND owner, const tMessageAsk& ask, const std::string& applicationTitle,
                      tDialogClock& clock = SystemDialogClock());

} // namespace pt
