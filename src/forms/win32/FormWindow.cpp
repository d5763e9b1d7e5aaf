#include "forms/win32/FormWindow.h"

#include <windowsx.h>

#include <stdexcept>

#include "forms/win32/ModuleInstance.h"
#include "forms/win32/NativeControls.h"
#include "forms/win32/WindowShape.h"
#include "platform/win32/WideText.h"

namespace pt {
namespace {

constexpr wchar_t kFormClass[] = L"ptBlankForm";
const wchar_t* FormClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kFormClass;
    return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered ? kFormClass : nullptr;
}

} // namespace

tFormWindow::tFormWindow(HWND owner, int width, int height, COLORREF background, tEvents events)
    : background_(background), events_(std::move(events)) {
  const wchar_t* windowClass = FormClass(&tFormWindow::Procedure);
  if (windowClass != nullptr) {
    // A popup owned by the host's window: no frame of the system's, above its owner, gone
    // with it.
    window_ = CreateWindowExW(0, windowClass, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, width, height, owner,
                              nullptr, ModuleInstance(), this);
  }
  if (window_ == nullptr) {
    throw std::runtime_error("the blank form's window could not be created");
  }
}

tFormWindow::~tFormWindow() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  for (const auto& [colour, brush] : brushes_)
    DeleteObject(brush);
}

void tFormWindow::SetShape(const tWindowShape& shape) { ApplyWindowShape(window_, shape); }

void tFormWindow::SetTitle(const std::string& utf8) { SetWindowTextW(window_, Widen(utf8).c_str()); }

void tFormWindow::Show() {
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
}

void tFormWindow::Hide() { ShowWindow(window_, SW_HIDE); }

bool tFormWindow::IsVisible() const { return window_ != nullptr && IsWindowVisible(window_) != FALSE; }

HBRUSH tFormWindow::BrushFor(COLORREF colour) {
  for (const auto& [known, brush] : brushes_)
    if (known == colour)
      return brush;
  HBRUSH brush = CreateSolidBrush(colour);
  brushes_.emplace_back(colour, brush);
  return brush;
}

LRESULT CALLBACK tFormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* self = static_cast<tFormWindow*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<tFormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self != nullptr ? self->Handle(message, wParam, lParam)
                         : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT tFormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_ERASEBKGND: {
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, BrushFor(background_));
    return 1;
  }
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORBTN: {
    HWND control = reinterpret_cast<HWND>(lParam);
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, ControlTextColour(control));
    SetBkColor(dc, ControlColour(control));
    return reinterpret_cast<LRESULT>(BrushFor(ControlColour(control)));
  }
  case WM_MEASUREITEM: {
    // The line height of the list's font, as the design leaves it to the font.
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    measure->itemHeight = 18;
    return TRUE;
  }
  case WM_DRAWITEM:
    DrawCheckListItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  case WM_COMMAND: {
    HWND control = reinterpret_cast<HWND>(lParam);
    if (HIWORD(wParam) == EN_CHANGE && events_.edited)
      events_.edited(control);
    else if (HIWORD(wParam) == BN_CLICKED && events_.clicked)
      events_.clicked(control);
    else if (HIWORD(wParam) == kTabChosen && events_.tabChosen)
      events_.tabChosen(control, LOWORD(wParam));
    return 0;
  }
  case kControlKeyMessage:
    return events_.keyDown && events_.keyDown(static_cast<UINT>(wParam), HIWORD(lParam) & 0xFF) ? 1 : 0;
  case kControlKeyUpMessage:
    return events_.keyUp && events_.keyUp(static_cast<UINT>(wParam), HIWORD(lParam) & 0xFF) ? 1 : 0;
  case kNextPageMessage:
    if (events_.nextPage)
      events_.nextPage(wParam);
    return 0;
  case kControlFocusMessage:
    if (events_.focusChanged)
      events_.focusChanged(reinterpret_cast<HWND>(lParam));
    return 0;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    // The window itself has the keyboard when none of its controls does.
    if (events_.keyDown && events_.keyDown(static_cast<UINT>(wParam), HIWORD(lParam) & 0xFF))
      return 0;
    break;
  case WM_KEYUP:
  case WM_SYSKEYUP:
    if (events_.keyUp && events_.keyUp(static_cast<UINT>(wParam), HIWORD(lParam) & 0xFF))
      return 0;
    break;
  case WM_CONTEXTMENU:
    // (-1, -1): the menu key or Shift+F10, which the form has had as a key already.
    if (lParam != -1 && events_.contextMenu)
      events_.contextMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
  case WM_SHOWWINDOW:
    if (wParam != FALSE && events_.shown)
      events_.shown();
    // Hidden by the form itself, not along with its owner.
    else if (wParam == FALSE && lParam == 0 && events_.hidden)
      events_.hidden();
    break;
  default:
    break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace pt
