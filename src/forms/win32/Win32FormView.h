#pragma once

#include <windows.h>

#include "forms/win32/Win32ControlView.h"

namespace pt {

// The native dialogs a form's view opens for the model's modal asks (the timed message and
// question, pick list, check list, duplicate dialog, blank menu); each returns after its nested
// loop has closed.
class tNativeAsks {
public:
  virtual ~tNativeAsks() = default;
  virtual int32_t Message(HWND owner, const tMessageAsk& ask) = 0;
  virtual int32_t PickList(HWND owner, const tPickListAsk& ask) = 0;
  virtual bool CheckList(HWND owner, tCheckListAsk& ask) = 0;
  virtual int32_t DuplicateAction(HWND owner) = 0;
  virtual int32_t PopupMenu(HWND owner, const std::vector<tMenuItem>& items, tScreenPoint at) = 0;
};

// The model's whole view of a native form: the controls' part and the asks, which go to the
// dialogs installed. Without dialogs an ask is logged and answered as closed unanswered (the
// time-out result, no line, not confirmed, the menu closed).
class tWin32FormView final : public tWin32ControlView {
public:
  tWin32FormView(HWND form, const tWin32FormBuilder& controls, tFormInput* input, tNativeAsks* asks);

  int32_t Message(const tMessageAsk& ask) override;
  int32_t PickList(const tPickListAsk& ask) override;
  bool CheckList(tCheckListAsk& ask) override;
  int32_t DuplicateAction() override;
  int32_t PopupMenu(const std::vector<tMenuItem>& items, tScreenPoint at) override;

private:
  HWND form_;
  tNativeAsks* asks_;
};

} // namespace pt
