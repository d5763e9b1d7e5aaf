#include "forms/win32/FormWindow.h"

#include <stdexcept>

#include "forms/win32/ModuleInstance.h"
#include "forms/win32/WindowShape.h"
#include "platform/win32/WideText.h"

namespace pt {
namespace {

constexpr wchar_t kFormClass[] = L"ptBlankForm";
// Alt is not a mouse-key flag; the shift state keeps it beside MK_SHIFT and MK_CONTROL.
constexpr int kAltFlag = 0x20;

int ShiftState() {
  int state = 0;
  if (GetKeyState(VK_SHIFT) < 0)
    state |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0)
    state |= MK_CONTROL;
  if (GetKeyState(VK_MENU) < 0)
    state |= kAltFlag;
  return state;
}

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

// The design's fonts: Arial, 16 pixels high.
HFONT MakeFont(int weight) {
  return CreateFontW(-16, 0, 0, 0, weight, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
}

} // namespace

tFormWindow::tFormWindow(HWND owner, int width, int height, COLORREF background, tEvents events)
    : background_(background), events_(std::move(events)), boldFont_(MakeFont(FW_BOLD)),
      plainFont_(MakeFont(FW_NORMAL)) {
  const wchar_t* windowClass = FormClass(&tFormWindow::Procedure);
  if (windowClass != nullptr) {
    // A popup owned by the host's window: no frame of the system's, above its owner, gone
    // with it.
    window_ = CreateWindowExW(0, windowClass, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, width, height, owner,
                              nullptr, ModuleInstance(), this);
  }
  if (window_ == nullptr) {
    DeleteObject(boldFont_);
    DeleteObject(plainFont_);
    throw std::runtime_error("the blank form's window could not be created");
  }
}

tFormWindow::~tFormWindow() {
  if (IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  for (const auto& [color, brush] : brushes_)
    DeleteObject(brush);
  DeleteObject(boldFont_);
  DeleteObject(plainFont_);
}

HWND tFormWindow::AddControl(const tNativeControlSpec& spec, HFONT font) {
  return CreateNativeControl(window_, spec, font);
}

void tFormWindow::AddPanel(const RECT& bounds, COLORREF color) {
  panels_.emplace_back(bounds, color);
  InvalidateRect(window_, &bounds, TRUE);
}

void tFormWindow::SetShadow(int width, int height) {
  shadowWidth_ = width;
  shadowHeight_ = height;
  ShapeWithShadow(window_, width, height);
  InvalidateRect(window_, nullptr, TRUE);
}

void tFormWindow::SetTitle(const std::string& utf8) { SetWindowTextW(window_, Widen(utf8).c_str()); }

void tFormWindow::Show() {
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
}

void tFormWindow::Hide() { ShowWindow(window_, SW_HIDE); }

bool tFormWindow::IsVisible() const { return IsWindowVisible(window_) != FALSE; }

HBRUSH tFormWindow::BrushFor(COLORREF color) {
  for (const auto& [known, brush] : brushes_)
    if (known == color)
      return brush;
  HBRUSH brush = CreateSolidBrush(color);
  brushes_.emplace_back(color, brush);
  return brush;
}

void tFormWindow::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  // The shadow: black along the right and bottom edges, the shape cuts the corners away.
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT main{0, 0, client.right - shadowWidth_, client.bottom - shadowHeight_};
  FillRect(dc, &main, BrushFor(background_));
  for (const auto& [bounds, color] : panels_)
    FillRect(dc, &bounds, BrushFor(color));
  EndPaint(window_, &paint);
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
  case WM_PAINT:
    Paint();
    return 0;
  case WM_ERASEBKGND:
    return 1; // WM_PAINT covers every pixel
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX: {
    HWND control = reinterpret_cast<HWND>(lParam);
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, ControlTextColor(control));
    SetBkColor(dc, ControlColor(control));
    return reinterpret_cast<LRESULT>(BrushFor(ControlColor(control)));
  }
  case WM_MEASUREITEM: {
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
    else if (HIWORD(wParam) == kTabChanged && events_.pageChanged)
      events_.pageChanged(control, SelectedTab(control));
    return 0;
  }
  case kControlKeyMessage:
    return events_.keyDown &&
                   events_.keyDown(reinterpret_cast<HWND>(lParam), static_cast<UINT>(wParam), ShiftState())
               ? 1
               : 0;
  case kControlFocusMessage:
    if (events_.focusChanged)
      events_.focusChanged(reinterpret_cast<HWND>(lParam));
    return 0;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    if (events_.keyDown && events_.keyDown(window_, static_cast<UINT>(wParam), ShiftState()))
      return 0;
    break;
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
