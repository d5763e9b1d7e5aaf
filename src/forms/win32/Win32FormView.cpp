#include "forms/win32/Win32FormView.h"

#include "log/Log.h"

namespace pt {
namespace {

void Unanswered(const char* ask) { WriteLog(std::string("No native dialog for the form's ") + ask); }

} // namespace

tWin32FormView::tWin32FormView(HWND form, const tWin32FormBuilder& controls, tFormInput* input,
                               tNativeAsks* asks)
    : tWin32ControlView(form, controls, input), form_(form), asks_(asks) {}

int32_t tWin32FormView::Message(const tMessageAsk& ask) {
  if (asks_ != nullptr)
    return asks_->Message(form_, ask);
  Unanswered("message");
  return ask.timeoutResult;
}

int32_t tWin32FormView::PickList(const tPickListAsk& ask) {
  if (asks_ != nullptr)
    return asks_->PickList(form_, ask);
  Unanswered("pick list");
  return -1;
}

bool tWin32FormView::CheckList(tCheckListAsk& ask) {
  if (asks_ != nullptr)
    return asks_->CheckList(form_, ask);
  Unanswered("check list");
  return false;
}

int32_t tWin32FormView::DuplicateAction() {
  if (asks_ != nullptr)
    return asks_->DuplicateAction(form_);
  Unanswered("duplicate question");
  return daNone;
}

int32_t tWin32FormView::PopupMenu(const std::vector<tMenuItem>& items, tScreenPoint at) {
  if (asks_ != nullptr)
    return asks_->PopupMenu(form_, items, at);
  Unanswered("menu");
  return -1;
}

} // namespace pt
