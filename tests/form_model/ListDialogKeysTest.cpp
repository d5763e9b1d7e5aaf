/*
 * Runs each of the three list dialogs through a table of keys and expects one action per pair.
 * Return confirms and Escape cancels throughout, while Space does nothing in the pick list, flips
 * a tick in the check list and confirms in the duplicate dialog.
 */
#include "forms/model/ListDialogKeys.h"

#include <gtest/gtest.h>

#include "forms/model/VirtualKeyCodes.h"

namespace pt {
namespace {

TEST(ListDialogKeyAction, EnterConfirmsEscCancelsSpaceDependsOnTheDialog) {
  using enum tListKeyAction;
  // Down, End and Up give each dialog one key that has to come back as None.
  const struct {
    tListDialog dialog;
    uint16_t key;
    tListKeyAction action;
  } cases[] = {
      {tListDialog::PickList, vkReturn, Confirm},
      {tListDialog::PickList, vkEscape, Cancel},
      {tListDialog::PickList, vkSpace, None},
      {tListDialog::PickList, vkDown, None},
      {tListDialog::CheckList, vkReturn, Confirm},
      {tListDialog::CheckList, vkEscape, Cancel},
      {tListDialog::CheckList, vkSpace, ToggleTick},
      {tListDialog::CheckList, vkEnd, None},
      {tListDialog::DuplicateAction, vkReturn, Confirm},
      {tListDialog::DuplicateAction, vkEscape, Cancel},
      {tListDialog::DuplicateAction, vkSpace, Confirm},
      {tListDialog::DuplicateAction, vkUp, None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListDialogKeyAction(c.dialog, c.key), c.action)
        << static_cast<int>(c.dialog) << " key " << c.key;
  }
}

} // namespace
} // namespace pt
