#pragma once

// The two directions between the form model and a back-end (Qt widgets, native windows):
// tFormView is what the model asks a back-end to do to its controls and windows, addressed by
// the controls' design names ("edDestCode"); tFormInput is what the back-end forwards to the
// model. Texts are UTF-8 both ways. A back-end keeps no rule of its own: it applies what it is
// told and reports what the operator did.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/model/DialogAsks.h"

namespace pt {

struct tRgb;

struct tScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend constexpr bool operator==(const tScreenPoint&, const tScreenPoint&) = default;
};

struct tScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  friend constexpr bool operator==(const tScreenRect&, const tScreenRect&) = default;
};

// A key as the protocol names it: its number (VirtualKeyCodes.h), the shift bits held with it,
// and the character it types (0 when it types none, as for F-keys and arrows).
struct tKeyInput {
  uint16_t key = 0;
  int32_t shift = 0;
  char32_t character = 0;
  friend constexpr bool operator==(const tKeyInput&, const tKeyInput&) = default;
};

// A key with its shift bits, as a menu short-cut names it; key 0: none.
struct tShortCut {
  uint16_t key = 0;
  int32_t shift = 0;
  friend constexpr bool operator==(const tShortCut&, const tShortCut&) = default;
};

// One line of a pop-up menu.
struct tMenuItem {
  std::string name;    // the design name ("miExecute")
  std::string caption; // UTF-8; "-" for a separator
  tShortCut shortCut;  // shown in the menu; the model runs it itself
  bool enabled = true;
  bool visible = true;
  [[nodiscard]] bool IsSeparator() const { return caption == "-"; }
  friend bool operator==(const tMenuItem&, const tMenuItem&) = default;
};

// The corner of a control a screen position is asked for.
enum class tCorner { TopLeft, BottomLeft };

class tFormView {
public:
  virtual ~tFormView() = default;

  // ---- Controls by design name ----------------------------------------------------------
  // The text a control shows (a masked edit's with the blanks of its empty places; a list's
  // or memo's lines joined by "\r\n"; a label's caption).
  [[nodiscard]] virtual std::string Text(std::string_view control) const = 0;
  // Sets the text; the control's modified flag is cleared.
  virtual void SetText(std::string_view control, std::string_view text) = 0;
  // Whether the operator changed the text since it was set or the flag cleared.
  [[nodiscard]] virtual bool IsModified(std::string_view control) const = 0;
  virtual void SetModified(std::string_view control, bool modified) = 0;
  virtual void SetEnabled(std::string_view control, bool enabled) = 0;
  virtual void SetVisible(std::string_view control, bool visible) = 0;
  virtual void SetReadOnly(std::string_view control, bool readOnly) = 0;
  // The control's own enabled flag.
  [[nodiscard]] virtual bool IsEnabled(std::string_view control) const = 0;
  // The control's own visible flag, whatever its parents' (false for an unknown name).
  [[nodiscard]] virtual bool IsVisible(std::string_view control) const = 0;
  // Whether the control can take the focus now: it and its parents enabled and shown (as
  // far as the form goes: a hidden window does not count).
  [[nodiscard]] virtual bool IsUsable(std::string_view control) const = 0;
  // Text and background colours; null: those the control was built with.
  virtual void SetTextColour(std::string_view control, const tRgb* colour) = 0;
  virtual void SetColour(std::string_view control, const tRgb* colour) = 0;
  // The caret at `position` (characters), nothing selected; or all of the text selected.
  virtual void SetCaret(std::string_view control, int32_t position) = 0;
  virtual void SelectAll(std::string_view control) = 0;

  // ---- Focus ----------------------------------------------------------------------------
  virtual void SetFocus(std::string_view control) = 0;
  // The form's control with the keyboard focus now; empty when none of them has it.
  [[nodiscard]] virtual std::string FocusedControl() const = 0;

  // ---- Lists (list boxes and check lists; Items also reads a tab strip's tabs) -------------
  virtual void SetItems(std::string_view list, const std::vector<std::string>& items) = 0;
  [[nodiscard]] virtual std::vector<std::string> Items(std::string_view list) const = 0;
  // The selected line; -1 for none.
  [[nodiscard]] virtual int32_t CurrentItem(std::string_view list) const = 0;
  virtual void SetCurrentItem(std::string_view list, int32_t index) = 0;
  [[nodiscard]] virtual bool IsItemChecked(std::string_view list, int32_t index) const = 0;
  virtual void SetItemChecked(std::string_view list, int32_t index, bool checked) = 0;

  // ---- Pages: the tab strip and the page it shows, together ------------------------------
  virtual void ShowPage(int32_t index) = 0;
  [[nodiscard]] virtual int32_t ShownPage() const = 0;

  // ---- Window -----------------------------------------------------------------------------
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  [[nodiscard]] virtual bool IsWindowShown() const = 0;
  // The outer rectangle on the screen; MoveWindow places its top left corner.
  [[nodiscard]] virtual tScreenRect WindowRect() const = 0;
  virtual void MoveWindow(tScreenPoint topLeft) = 0;
  // The main monitor's rectangle and its work area (without the task bar).
  [[nodiscard]] virtual tScreenRect ScreenRect() const = 0;
  [[nodiscard]] virtual tScreenRect WorkArea() const = 0;
  // Where a corner of a control lies on the screen.
  [[nodiscard]] virtual tScreenPoint ScreenPointOf(std::string_view control, tCorner corner) const = 0;
  // The control's rectangle as it stands now (scaled, moved by layouts) in its parent's
  // coordinates; empty for a name the form has no control of.
  [[nodiscard]] virtual tScreenRect ControlRect(std::string_view control) const = 0;
  // Draws the account panel's page (a plain or template text, UTF-8) into the picture.
  virtual void DrawPicture(std::string_view picture, std::string_view page) = 0;

  // ---- Keys -------------------------------------------------------------------------------
  // Delivers a key to the focused control as if the operator had typed it (the host changed the
  // pressed key into this one); the model does not see it again.
  virtual void DeliverKey(const tKeyInput& key) = 0;

  // ---- Modal asks: each returns after the dialog has closed -------------------------------
  // A message or question (DialogAsks.h); the button pressed, or the time-out result.
  virtual int32_t Message(const tMessageAsk& ask) = 0;
  // A pick list: the chosen line's index, -1 for none.
  virtual int32_t PickList(const tPickListAsk& ask) = 0;
  // A check list: whether the operator confirmed; then `ask.items` hold the ticks.
  virtual bool CheckList(tCheckListAsk& ask) = 0;
  // The duplicate-action dialog: a tDuplicateAction.
  virtual int32_t DuplicateAction() = 0;
  // A pop-up menu at a screen position: the index in `items` of the chosen item, -1 for none.
  virtual int32_t PopupMenu(const std::vector<tMenuItem>& items, tScreenPoint at) = 0;

  // ---- Timer --------------------------------------------------------------------------------
  // After `milliseconds`, and again every as long, the back-end calls tFormInput::Timer(id)
  // until stopped.
  virtual void StartTimer(int32_t id, int32_t milliseconds) = 0;
  virtual void StopTimer(int32_t id) = 0;
};

// What a back-end forwards to the model. Names are design names; an empty name is none of the
// form's controls.
class tFormInput {
public:
  virtual ~tFormInput() = default;

  // A key pressed while the form or one of its controls has the keyboard, before the focused
  // control handles it; true: the model consumed it (the control never sees it).
  virtual bool KeyDown(const tKeyInput& key) = 0;
  // A key let go; true: consumed.
  virtual bool KeyUp(const tKeyInput& key) = 0;
  // The focus moved from one of the form's controls to another (after the move).
  virtual void FocusMoved(std::string_view now) = 0;
  // The operator changed the text of an edit or memo.
  virtual void TextEdited(std::string_view control) = 0;
  // A click on a push button, a tab of the tab strip, a line of a list.
  virtual void Clicked(std::string_view control) = 0;
  virtual void TabChosen(int32_t index) = 0;
  virtual void ItemClicked(std::string_view list, int32_t index) = 0;
  // A context menu asked for with the mouse at a screen position.
  virtual void ContextMenu(tScreenPoint at) = 0;
  // An item of the pop-up menu chosen, for a back-end whose menu is not modal (PopupMenu then
  // answered -1 at once).
  virtual void MenuItemChosen(std::string_view item) = 0;
  // The window was shown, hidden, activated; or lost the activation to `ownNonModal`: another
  // non-modal window of the plug-in's (false: the host's window or a dialog of ours).
  virtual void Shown() = 0;
  virtual void Hidden() = 0;
  virtual void Activated() = 0;
  virtual void Deactivated(bool ownNonModal) = 0;
  // The next-page message from outside: wParam as it came.
  virtual void NextPage(intptr_t wParam) = 0;
  // A timer the model started is due.
  virtual void Timer(int32_t id) = 0;
};

} // namespace pt
