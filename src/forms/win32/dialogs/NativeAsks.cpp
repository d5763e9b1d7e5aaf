#include "forms/win32/dialogs/NativeAsks.h"

#include <string>

#include "forms/win32/dialogs/DuplicateActionDialog.h"
#include "forms/win32/dialogs/MessageDialog.h"
#include "forms/win32/dialogs/PickListDialog.h"
#include "forms/win32/dialogs/PopupMenu.h"
#include "platform/win32/WideText.h"

namespace pt {

namespace {

// The application's title: the caption of the window that owns the form (the host's main one).
std::string ApplicationTitle(HWND owner) {
  const HWND application = owner != nullptr ? GetAncestor(owner, GA_ROOTOWNER) : nullptr;
  wchar_t title[256] = {};
  if (application != nullptr) {
    GetWindowTextW(application, title, static_cast<int>(std::size(title)));
  }
  return Narrow(title);
}

tPickListFrame FrameOf(HWND anchor, HWND bounds, const tListPlacement& placement) {
  return PickListAt(anchor, placement.dy, placement.dx, placement.widthRule, placement.heightRule, bounds);
}

} // namespace

int32_t AskMessage(HWND owner, const tMessageAsk& ask, tDialogClock& clock) {
  return ShowMessageDialog(owner, ask, ApplicationTitle(owner), clock);
}

int32_t AskPickList(HWND owner, HWND anchor, HWND bounds, const tPickListAsk& ask) {
  return ShowPickList(owner, FrameOf(anchor, bounds, ask.placement), ask.lines, ask.preselected);
}

bool AskCheckList(HWND owner, HWND anchor, HWND bounds, tCheckListAsk& ask) {
  return ShowCheckList(owner, FrameOf(anchor, bounds, ask.placement), ask.items);
}

int32_t AskDuplicateAction(HWND owner) {
  const int answer = ShowDuplicateActionDialog(owner, "Дублирование", daPostpone);
  return answer >= daPostpone && answer <= daAnnul ? answer : daNone;
}

int32_t AskPopupMenu(HWND owner, const std::vector<tMenuItem>& items, tScreenPoint at) {
  return ShowPopupMenu(owner, at, items);
}

HWND tNativeDialogs::ControlOf(const std::string& name) const {
  return name.empty() ? nullptr : controlOf_(name);
}

int32_t tNativeDialogs::PickList(HWND owner, const tPickListAsk& ask) {
  return AskPickList(owner, ControlOf(ask.placement.anchor), ControlOf(ask.placement.bounds), ask);
}

bool tNativeDialogs::CheckList(HWND owner, tCheckListAsk& ask) {
  return AskCheckList(owner, ControlOf(ask.placement.anchor), ControlOf(ask.placement.bounds), ask);
}

} // namespace pt
