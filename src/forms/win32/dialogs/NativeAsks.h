#pragma once

// The model's modal asks (DialogAsks.h) answered by the native dialogs: what a form's
// tFormView does for Message, PickList, CheckList, DuplicateAction and PopupMenu once it has
// found the windows the ask names.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/model/DialogAsks.h"
#include "forms/model/FormView.h"
#include "forms/win32/Win32FormView.h"
#include "forms/win32/dialogs/DialogClock.h"

namespace pt {

// The button pressed, or the time-out result when the seconds ran out on `clock`.
int32_t AskMessage(HWND owner, const tMessageAsk& ask, tDialogClock& clock = SystemDialogClock());
// The list opens at `anchor` (none: at the ask's screen point) inside `bounds` (none: the
// screen): the chosen line's index, or -1.
int32_t AskPickList(HWND owner, HWND anchor, HWND bounds, const tPickListAsk& ask);
// Whether the operator confirmed; then `ask.items` hold the ticks.
bool AskCheckList(HWND owner, HWND anchor, HWND bounds, tCheckListAsk& ask);
// A tDuplicateAction: "Отложить" preselected, daNone when cancelled.
int32_t AskDuplicateAction(HWND owner);
// The index in `items` of the chosen item, -1 for none.
int32_t AskPopupMenu(HWND owner, const std::vector<tMenuItem>& items, tScreenPoint at);

// The asks of a form's view answered by the native dialogs, the lists opening at the form's
// controls the asks name (`controlOf` finds them by design name, null for none).
class tNativeDialogs final : public tNativeAsks {
public:
  using tControlOf = std::function<HWND(std::string_view name)>;

  explicit tNativeDialogs(tControlOf controlOf, tDialogClock& clock = SystemDialogClock())
      : controlOf_(std::move(controlOf)), clock_(clock) {}

  int32_t Message(HWND owner, const tMessageAsk& ask) override { return AskMessage(owner, ask, clock_); }
  int32_t PickList(HWND owner, const tPickListAsk& ask) override;
  bool CheckList(HWND owner, tCheckListAsk& ask) override;
  int32_t DuplicateAction(HWND owner) override { return AskDuplicateAction(owner); }
  int32_t PopupMenu(HWND owner, const std::vector<tMenuItem>& items, tScreenPoint at) override {
    return AskPopupMenu(owner, items, at);
  }

private:
  // The control of that design name; none for an empty name.
  [[nodiscard]] HWND ControlOf(const std::string& name) const;

  tControlOf controlOf_;
  tDialogClock& clock_;
};

} // namespace pt
