#pragma once

#include <windows.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "forms/win32/NativeControls.h"

namespace pt {

// The native top-level window of a blank form: a frameless popup owned by the host's main
// window, painted in the design's colours, with the drop shadow of its shape. It runs in the
// host's message loop (the window procedure is called by the host's DispatchMessage) and
// creates its controls on request; what the controls mean is the form model's business.
class tFormWindow {
public:
  // What the window hears that the form must decide about.
  struct tEvents {
    std::function<void()> shown;
    std::function<void()> hidden;
    // A key went down in the window or one of its controls: the native virtual key and the
    // shift state (MK_SHIFT / MK_CONTROL / Alt as 0x20); true when the form took it.
    std::function<bool(HWND control, UINT virtualKey, int shiftState)> keyDown;
    std::function<void(HWND control)> focusChanged;
    std::function<void(HWND control)> edited;
    std::function<void(HWND tabStrip, int page)> pageChanged;
  };

  // Creates the window hidden, `width` x `height` including the shadow; throws when the
  // system refuses.
  tFormWindow(HWND owner, int width, int height, COLORREF background, tEvents events);
  ~tFormWindow();
  tFormWindow(const tFormWindow&) = delete;
  tFormWindow& operator=(const tFormWindow&) = delete;

  [[nodiscard]] HWND Handle() const { return window_; }
  // The controls are made by the form from the layout; they die with the window. A panel is
  // an area the window paints in its colour, under the controls.
  HWND AddControl(const tNativeControlSpec& spec, HFONT font);
  void AddPanel(const RECT& bounds, COLORREF color);
  void SetShadow(int width, int height);
  void SetTitle(const std::string& utf8);

  void Show();
  void Hide();
  [[nodiscard]] bool IsVisible() const;

  // The bold 16 px font of the design's captions and fields.
  [[nodiscard]] HFONT BoldFont() const { return boldFont_; }
  [[nodiscard]] HFONT PlainFont() const { return plainFont_; }

private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  HBRUSH BrushFor(COLORREF color);

  HWND window_ = nullptr;
  COLORREF background_;
  int shadowWidth_ = 0;
  int shadowHeight_ = 0;
  tEvents events_;
  HFONT boldFont_ = nullptr;
  HFONT plainFont_ = nullptr;
  std::vector<std::pair<RECT, COLORREF>> panels_;
  std::vector<std::pair<COLORREF, HBRUSH>> brushes_;
};

} // namespace pt
