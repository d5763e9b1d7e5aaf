#pragma once

// The events a back-end forwards (tFormInput), routed to the form model's rules: the keyboard
// first, then the focused control's own keys; focus moves with the fields' exit procedures and
// the lists' and the duration's enter and leave rules; the menu, the tabs, the next-page
// request, showing, hiding and activation.

#include <string>
#include <string_view>

#include "forms/model/FormView.h"

namespace pt {

class tBlankCommands;
class tFormKeyboard;
class tKeyboardForm;
class tOrderFormEditing;

// What the window's events reach of the form beyond the keyboard's needs.
class tWindowForm {
public:
  virtual ~tWindowForm() = default;
  // The field states again (the main page shown anew).
  virtual void UpdateControlStates() = 0;
  // The host let the form be activated.
  virtual void Activated() = 0;
  // The host is busy: the form gives up the rest of its time slice and does nothing else.
  virtual void HostBusy() = 0;
  // A menu item the commands do not know (a descendant's own).
  virtual void RunOwnMenuItem(std::string_view item) = 0;
  virtual void Timer(int32_t id) = 0;
};

class tFormEvents final : public tFormInput {
public:
  // `editing` is the order form's (null for a form without its fields).
  tFormEvents(tFormView& view, tFormKeyboard& keyboard, tKeyboardForm& keyboardForm, tBlankCommands& commands,
              tWindowForm& window, tOrderFormEditing* editing)
      : view_(view), keyboard_(keyboard), keyboardForm_(keyboardForm), commands_(commands), window_(window),
        editing_(editing) {}

  bool KeyDown(const tKeyInput& key) override;
  bool KeyUp(const tKeyInput& key) override;
  void FocusMoved(std::string_view now) override;
  void TextEdited(std::string_view control) override;
  void Clicked(std::string_view control) override;
  void TabChosen(int32_t index) override;
  void ItemClicked(std::string_view list, int32_t index) override;
  void ContextMenu(tScreenPoint at) override;
  void MenuItemChosen(std::string_view item) override;
  void Shown() override;
  void Hidden() override;
  void Activated() override;
  void Deactivated(bool ownNonModal) override;
  void NextPage(intptr_t wParam) override;
  void Timer(int32_t id) override;

private:
  // The focused control's own keys, after the form's.
  bool ControlKeyDown(const std::string& control, const tKeyInput& key);
  void ControlLeft(const std::string& control);
  void ControlEntered(const std::string& control);

  tFormView& view_;
  tFormKeyboard& keyboard_;
  tKeyboardForm& keyboardForm_;
  tBlankCommands& commands_;
  tWindowForm& window_;
  tOrderFormEditing* editing_;
  std::string focused_; // where the focus was last reported
};

// The page the next-page request shows of `count`: the next for wParam 0, the previous
// otherwise, round the ends; -1 without pages.
int32_t NextPageIndex(int32_t current, int32_t count, intptr_t wParam);

} // namespace pt
