#include "forms/model/ListDialogKeys.h"

#include "forms/model/VirtualKeyCodes.h"

namespace pt {

tListKeyAction ListDialogKeyAction(tListDialog dialog, uint16_t key) {
  switch (key) {
  case vkReturn:
    return tListKeyAction::Confirm;
  case vkEscape:
    return tListKeyAction::Cancel;
  case vkSpace:
    // The question answers with Space as with Enter; a check list ticks; a pick list leaves it
    // to the list.
    if (dialog == tListDialog::DuplicateAction) {
      return tListKeyAction::Confirm;
    }
    return dialog == tListDialog::CheckList ? tListKeyAction::ToggleTick : tListKeyAction::None;
  default:
    return tListKeyAction::None;
  }
}

} // namespace pt
