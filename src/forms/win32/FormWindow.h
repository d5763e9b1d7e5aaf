#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <pt/plugin_api.h>

#include "forms/model/FormShape.h"

namespace pt {

// The native top-level window of a blank form: a frameless popup owned by the host's main
// window. It runs in the host's message loop (the host's DispatchMessage calls its window
// procedure), answers the colours of every control in it, and hands what happens to the form;
// what that means is the form model's business.
class tFormWindow {
public:
  // What the window hears that the form must decide about.
  struct tEvents {
    std::function<void()> shown;
    std::function<void()> hidden;
    // A key went down (or up) in the window or one of its controls: the native virtual key and
    // scan code; true when the form took it.
    std::function<bool(UINT virtualKey, UINT scanCode)> keyDown;
    std::function<bool(UINT virtualKey, UINT scanCode)> keyUp;
    std::function<void(HWND control)> focusChanged;
    std::function<void(HWND control)> edited;
    std::function<void(HWND control)> clicked;
    std::function<void(HWND tabStrip, int tab)> tabChosen;
    // A click for the context menu at a screen position (the menu key is a key like others).
    std::function<void(POINT at)> contextMenu;
    // The next-page request from outside the plug-in (kNextPageMessage): its wParam.
    std::function<void(WPARAM wParam)> nextPage;
  };

  // The next-page request the host sends the form's window (PT_WM_NEXT_PAGE): wParam 0 for the
  // next page, anything else for the previous one.
  static constexpr UINT kNextPageMessage = PT_WM_NEXT_PAGE;

  // Creates the window hidden, `width` x `height`; throws when the system refuses.
  tFormWindow(HWND owner, int width, int height, COLORREF background, tEvents events);
  ~tFormWindow();
  tFormWindow(const tFormWindow&) = delete;
  tFormWindow& operator=(const tFormWindow&) = delete;

  [[nodiscard]] HWND Handle() const { return window_; }
  // The window's outline (window coordinates): the union of the two rectangles.
  void SetShape(const tWindowShape& shape);
  void SetTitle(const std::string& utf8);

  void Show();
  void Hide();
  [[nodiscard]] bool IsVisible() const;

private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  HBRUSH BrushFor(COLORREF colour);

  HWND window_ = nullptr;
  COLORREF background_;
  tEvents events_;
  std::vector<std::pair<COLORREF, HBRUSH>> brushes_;
};

} // namespace pt
