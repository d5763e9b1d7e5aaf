#pragma once

// The keyboard of every blank form, without a window system: the order in which a pressed key
// meets the menu's short-cuts, the form's own keys, the offers to the host, Tab and Enter
// through the exit procedures, and the Alt accelerators.

#include <string>
#include <string_view>

#include "forms/model/ExitProcs.h"
#include "forms/model/FormView.h"
#include "forms/model/KeyboardLayout.h"
#include "forms/model/VirtualKeyCodes.h"

namespace pt {

class tBlankMenu;

// What the keyboard asks of the form it serves.
class tKeyboardForm {
public:
  virtual ~tKeyboardForm() = default;
  // Whether a blank is shown.
  [[nodiscard]] virtual bool HasBlank() const = 0;
  // The menu of the shown blank; null without one (the read-only view has none).
  [[nodiscard]] virtual const tBlankMenu* Menu() const = 0;
  virtual void RunMenuItem(std::string_view name) = 0;
  virtual void PopupMenu(tScreenPoint at) = 0;
  // Esc when no menu item takes it: the blank is let go and the form hides.
  virtual void ReleaseBlank() = 0;
  // Runs the exit procedure of `control` (when it has one); `next` as the procedure left it.
  virtual void RunExitProc(const std::string& control, tExitReason reason, std::string& next) = 0;
  virtual void ClickButton(std::string_view button) = 0;
};

class tFormKeyboard {
public:
  tFormKeyboard(tFormView& view, tKeyboardForm& form) : view_(view), form_(form) {}
  virtual ~tFormKeyboard() = default;
  tFormKeyboard(const tFormKeyboard&) = delete;
  tFormKeyboard& operator=(const tFormKeyboard&) = delete;

  void SetLayout(tKeyboardLayout layout) { layout_ = std::move(layout); }
  [[nodiscard]] const tKeyboardLayout& Layout() const { return layout_; }

  // A key pressed inside the form, before its focused control sees it; true: consumed.
  bool KeyDown(const tKeyInput& key);
  // A key let go: Alt alone is the form's; true: consumed.
  [[nodiscard]] static bool KeyUp(const tKeyInput& key) { return key.key == vkMenu; }

  // The focus moved to `now` some other way than Tab or Enter: the control left last runs its
  // leave procedure.
  void FocusMoved(std::string_view now);
  // Runs the exit procedure of `control`; afterwards it is no longer the last focused one.
  void RunExitProc(const std::string& control, tExitReason reason, std::string& next);
  // The control that most recently received the focus; empty right after a Tab or Enter move.
  [[nodiscard]] const std::string& LastFocused() const { return lastFocused_; }

  // The form's own keys (Pause and the menu key, Esc, the offers to the host); true: consumed.
  // Descendant forms add theirs in front.
  virtual bool FormKeyDown(const tKeyInput& key);
  // Tab and Enter through the exit procedures; true: consumed.
  bool DialogKey(const tKeyInput& key);
  // Alt with a character: the accelerators.
  void Accelerator(char32_t c);

private:
  // Offers the key to the host; true when consumed (taken, or changed into another key, which
  // then goes to the focused control in its place).
  bool OfferToHost(const tKeyInput& key);

protected:
  [[nodiscard]] tFormView& View() { return view_; }

private:
  tFormView& view_;
  tKeyboardForm& form_;
  tKeyboardLayout layout_;
  std::string lastFocused_;
  bool replaying_ = false; // a key the host changed is being delivered
};

} // namespace pt
