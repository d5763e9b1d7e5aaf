#pragma once

// What a key does in the plug-in's list dialogs: the pick list, the check list of names and the
// duplicate-action question. Both back-ends ask here; their lists keep only the moving keys
// (arrows, Home, End, typed letters) that every list box of the window system has.

#include <cstdint>

namespace pt {

enum class tListDialog { PickList, CheckList, DuplicateAction };

enum class tListKeyAction {
  None,       // the list's own handling
  Confirm,    // the selected line (or action) is the answer
  Cancel,     // closed unanswered
  ToggleTick, // the selected line's tick changes
};

// The action of a key (the protocol's key number, VirtualKeyCodes.h) in a dialog.
tListKeyAction ListDialogKeyAction(tListDialog dialog, uint16_t key);

} // namespace pt
