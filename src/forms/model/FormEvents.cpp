#include "forms/model/FormEvents.h"

#include <utility>

#include "forms/model/BlankCommands.h"
#include "forms/model/FormKeyboard.h"
#include "forms/model/OrderFormEditing.h"
#include "frame/HostLink.h"

namespace pt {

namespace {

bool IsList(std::string_view control) { return control == "lbxSLNotes" || control == "lbxServices"; }

} // namespace

int32_t NextPageIndex(int32_t current, int32_t count, intptr_t wParam) {
  if (count <= 0) {
    return -1;
  }
  const int32_t step = wParam == 0 ? 1 : count - 1;
  return (current + step) % count;
}

bool tFormEvents::KeyDown(const tKeyInput& key) {
  if (keyboard_.KeyDown(key)) {
    return true;
  }
  return ControlKeyDown(view_.FocusedControl(), key);
}

bool tFormEvents::KeyUp(const tKeyInput& key) { return tFormKeyboard::KeyUp(key); }

bool tFormEvents::ControlKeyDown(const std::string& control, const tKeyInput& key) {
  if (editing_ == nullptr) {
    return false;
  }
  if (IsList(control)) {
    return editing_->ListKeyDown(control, key);
  }
  return control == "edCategType" && editing_->CategoryKeyDown(key);
}

void tFormEvents::ControlLeft(const std::string& control) {
  if (editing_ == nullptr) {
    return;
  }
  if (control == "mmNotes") {
    editing_->NotesExit();
  } else if (IsList(control)) {
    editing_->ListLeft(control);
  }
}

void tFormEvents::ControlEntered(const std::string& control) {
  if (editing_ == nullptr) {
    return;
  }
  if (control == "meZakDur") {
    editing_->DurationEntered();
  } else if (IsList(control)) {
    editing_->ListEntered(control);
  }
}

void tFormEvents::FocusMoved(std::string_view now) {
  // The control's own leave rule, then the exit procedure of the one focused last, then the
  // new control's enter rule.
  const std::string left = std::exchange(focused_, std::string(now));
  if (left != now) {
    ControlLeft(left);
  }
  keyboard_.FocusMoved(now);
  if (left != now) {
    ControlEntered(focused_);
  }
}

void tFormEvents::TextEdited(std::string_view /*control*/) {
  // The view keeps the modified flags; the fields' rules run when the operator leaves them.
}

void tFormEvents::Clicked(std::string_view control) { keyboardForm_.ClickButton(control); }

void tFormEvents::TabChosen(int32_t index) {
  view_.ShowPage(index);
  if (index == 0) {
    window_.UpdateControlStates();
  }
}

void tFormEvents::ItemClicked(std::string_view list, int32_t index) { view_.SetCurrentItem(list, index); }

void tFormEvents::ContextMenu(tScreenPoint at) {
  if (keyboardForm_.HasBlank()) {
    keyboardForm_.PopupMenu(at);
  }
}

void tFormEvents::MenuItemChosen(std::string_view item) {
  if (!commands_.RunMenuItem(item)) {
    window_.RunOwnMenuItem(item);
  }
}

void tFormEvents::Shown() {
  FormShown();
  view_.ShowPage(0);
  const std::string first = FirstTabStop(keyboard_.Layout(), view_);
  if (!first.empty()) {
    view_.SetFocus(first);
  }
}

void tFormEvents::Hidden() {
  keyboardForm_.ReleaseBlank();
  FormHidden();
}

void tFormEvents::Activated() {
  // A busy host keeps the form where it is.
  if (IsHostBusy() != 0) {
    window_.HostBusy();
    return;
  }
  window_.Activated();
}

void tFormEvents::Deactivated(bool ownNonModal) {
  // Only another window of ours that is not a modal dialog takes the blank away.
  if (ownNonModal && keyboardForm_.HasBlank()) {
    keyboardForm_.ReleaseBlank();
  }
}

void tFormEvents::NextPage(intptr_t wParam) {
  const int32_t page =
      NextPageIndex(view_.ShownPage(), static_cast<int32_t>(view_.Items("tbsPages").size()), wParam);
  if (page >= 0) {
    view_.ShowPage(page);
  }
}

void tFormEvents::Timer(int32_t id) { window_.Timer(id); }

} // namespace pt
