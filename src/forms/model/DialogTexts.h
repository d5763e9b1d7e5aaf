#pragma once

// The numbered texts of the message dialogs: captions by dialog type and the button texts
// (UTF-8). Filled with the defaults at load; dialogs copy them each time they are built, so a
// text changed here shows in the next dialog.

#include <string>
#include <string_view>

namespace pt {

enum tDialogTextId : int {
  dtWarningCaption = 50,
  dtErrorCaption = 51,
  dtInformationCaption = 52,
  dtConfirmationCaption = 53,
  dtYes = 54,
  dtNo = 55,
  dtOK = 56,
  dtCancel = 57,
  dtHelp = 58,
  dtAbort = 61,
  dtRetry = 62,
  dtIgnore = 63,
  dtAll = 64,
  dtNoToAll = 65,
  dtYesToAll = 66,
};

// The text of an entry; empty for a number the table does not hold.
[[nodiscard]] std::string DialogTextOf(int id);
void SetDialogTextOf(int id, std::string_view text);

} // namespace pt
