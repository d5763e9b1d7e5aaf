#pragma once

// What the message dialogs decide, whatever draws them: the numbered interface texts, the
// buttons a set shows in their order with their texts and results, the default and the cancel
// button, the caption of each type, and the count-down of a timed dialog.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/model/DialogAsks.h"

namespace pt {

// The numbered texts of the message dialogs: captions by dialog type and the button texts.
// Filled with the defaults at load; dialogs read them each time they are built, so a text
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

// The text of an entry (UTF-8); empty for a number the table does not hold.
std::string DialogTextOf(int id);
void SetDialogTextOf(int id, std::string text);

struct tMessageButton {
  TMsgDlgBtn button;
  const char* name; // the control's name ("OK")
  int textId;
  int result; // mrNone: the button does not close the dialog (Help)
};

// The buttons of a set, in their order on the dialog.
std::vector<tMessageButton> MessageButtons(TMsgDlgButtons buttons);
// Enter's button: OK, else Yes, else Retry; none (-1) without any of them.
int DefaultButton(TMsgDlgButtons buttons);
// What Esc and the close box answer: Cancel's, else No's, else OK's result; mrNone (they do
// nothing) without any of them.
int CancelResult(TMsgDlgButtons buttons);
// The caption's text number of a type; none for a custom dialog (the application's name).
std::optional<int> CaptionTextId(TMsgDlgType type);

// A dialog's count-down: one tick a second; with seconds above 0 the last tick closes it with the
// time-out result, with 0 or fewer it never closes by itself.
class tCountdown {
public:
  tCountdown(int32_t seconds, int32_t timeoutResult) : remaining_(seconds), timeoutResult_(timeoutResult) {}
  // One second has passed: the result to close with when the time is out.
  std::optional<int32_t> Tick();
  [[nodiscard]] int32_t Remaining() const { return remaining_; }

private:
  int32_t remaining_;
  int32_t timeoutResult_;
};

} // namespace pt
