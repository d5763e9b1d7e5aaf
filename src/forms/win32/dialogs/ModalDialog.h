#pragma once

// The frame every native dialog of the forms shares: a window of the system's dialog class,
// owned by the form, shown modally in the system's nested dialog loop (which runs only while
// it is shown). It takes the keyboard when it comes up and gives the focus back to the
// control that had it when it closes.

#include <windows.h>

namespace pt {

class tModalDialog {
public:
  tModalDialog() = default;
  tModalDialog(const tModalDialog&) = delete;
  tModalDialog& operator=(const tModalDialog&) = delete;
  virtual ~tModalDialog() = default;

protected:
  // Creates the window with the given styles, runs the loop and answers what End was given.
  INT_PTR RunModal(HWND owner, DWORD style, const wchar_t* caption);
  void End(INT_PTR result);
  [[nodiscard]] HWND Window() const { return window_; }

  // Creates the controls and places the window; answers the control to focus.
  virtual HWND OnInit() = 0;
  // Every other message; true when handled, with the answer in `result`.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) = 0;

private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
};

// The window that will own a dialog asked for `owner`: its top-level window, so that the
// whole form is disabled while the dialog is up.
HWND DialogOwner(HWND owner);

} // namespace pt
