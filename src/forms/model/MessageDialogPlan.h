#pragma once

// What a message dialog shows for a message or question of the model: its caption, the
// buttons of the set in their fixed order with their texts and answers, which one Enter
// answers and what Esc answers. Every back-end's dialog is built from it.

#include <cstdint>
#include <string>
#include <vector>

#include "forms/model/DialogAsks.h"

namespace pt {

struct tMessageButton {
  std::string name;        // the control's name ("OK", "NoToAll")
  std::string text;        // UTF-8, "&" marking its accelerator
  int32_t result = mrNone; // mrNone: the button does not close the dialog (Help)
  friend bool operator==(const tMessageButton&, const tMessageButton&) = default;
};

struct tMessageDialogPlan {
  std::string caption;                       // empty for the custom type: the application's title
  TMsgDlgType type = TMsgDlgType::mtWarning; // also the icon (none for the custom type)
  std::string text;
  std::vector<tMessageButton> buttons; // left to right
  int32_t defaultButton = -1;          // index into buttons: OK, else Yes, else Retry
  int32_t cancelResult = mrNone;       // what Esc and the close box answer; mrNone: nothing
  int32_t seconds = 0;                 // closes by itself after that many; 0 or fewer: never
  int32_t timeoutResult = mrNone;
};

// The texts are read from the dialog texts table now, so that a changed text shows in the
// next dialog.
[[nodiscard]] tMessageDialogPlan PlanMessageDialog(const tMessageAsk& ask);

} // namespace pt
