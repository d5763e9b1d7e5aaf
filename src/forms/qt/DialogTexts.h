#pragma once

#include <QString>

namespace pt {

// The numbered texts of the message dialogs: captions by dialog type and the button texts.
// Filled with the defaults at load; dialogs copy them each time they are built, so a text
// changed here shows in the next dialog.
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
QString DialogText(int id);
void SetDialogText(int id, const QString& text);

} // namespace pt
