#include "forms/win32/Win32ControlView.h"

#include "forms/win32/NativeControls.h"
#include "forms/win32/Win32FormBuilder.h"
#include "platform/win32/WideText.h"

namespace pt {
namespace {

// The model's timers are the form window's timers of these ids, out of the way of the
// system's small ones.
constexpr UINT_PTR kTimerBase = 0x7000;
// The tab strip of every blank form and the pages it switches.
constexpr std::string_view kPageTabs = "tbsPages";
constexpr std::string_view kPages = "pcPages";

tScreenRect RectOf(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::wstring ListLine(HWND list, int index) {
  const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  std::wstring line(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.data()));
  line.resize(static_cast<size_t>(length > 0 ? length : 0));
  return line;
}

} // namespace

tWin32ControlView::tWin32ControlView(HWND form, const tWin32FormBuilder& controls, tFormInput* input)
    : form_(form), controls_(controls), input_(input) {}

HWND tWin32ControlView::Control(std::string_view name) const { return controls_.Control(name); }

bool tWin32ControlView::IsKind(HWND control, const wchar_t* windowClass) const {
  wchar_t name[32] = {};
  return control != nullptr && GetClassNameW(control, name, 32) > 0 && lstrcmpiW(name, windowClass) == 0;
}

// ---- Texts -------------------------------------------------------------------------------------

std::string tWin32ControlView::Text(std::string_view control) const {
  HWND window = Control(control);
  if (window == nullptr) {
    return {};
  }
  if (IsKind(window, L"LISTBOX")) {
    std::string text;
    for (const std::string& line : Items(control))
      text += (text.empty() ? "" : "\r\n") + line;
    return text;
  }
  return Narrow(WindowText(window));
}

void tWin32ControlView::SetText(std::string_view control, std::string_view text) {
  HWND window = Control(control);
  if (window == nullptr) {
    return;
  }
  SetWindowTextW(window, Widen(text).c_str());
  if (IsKind(window, L"EDIT"))
    SendMessageW(window, EM_SETMODIFY, FALSE, 0);
}

bool tWin32ControlView::IsModified(std::string_view control) const {
  HWND window = Control(control);
  return IsKind(window, L"EDIT") && SendMessageW(window, EM_GETMODIFY, 0, 0) != 0;
}

void tWin32ControlView::SetModified(std::string_view control, bool modified) {
  HWND window = Control(control);
  if (IsKind(window, L"EDIT"))
    SendMessageW(window, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
}

// ---- States ------------------------------------------------------------------------------------

void tWin32ControlView::SetEnabled(std::string_view control, bool enabled) {
  if (HWND window = Control(control))
    EnableWindow(window, enabled ? TRUE : FALSE);
}

void tWin32ControlView::SetVisible(std::string_view control, bool visible) {
  if (HWND window = Control(control))
    ::ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
}

void tWin32ControlView::SetReadOnly(std::string_view control, bool readOnly) {
  HWND window = Control(control);
  if (IsKind(window, L"EDIT"))
    SendMessageW(window, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

bool tWin32ControlView::IsEnabled(std::string_view control) const {
  HWND window = Control(control);
  return window != nullptr && IsWindowEnabled(window) != FALSE;
}

bool tWin32ControlView::IsVisible(std::string_view control) const {
  // The control's own flag, whatever its parents show.
  HWND window = Control(control);
  return window != nullptr && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool tWin32ControlView::IsUsable(std::string_view control) const {
  HWND window = Control(control);
  if (window == nullptr) {
    return false;
  }
  // It and its parents up to the form enabled and shown; the form's own window may be hidden.
  for (HWND w = window; w != nullptr && w != form_; w = GetParent(w)) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
    if ((style & WS_VISIBLE) == 0 || (style & WS_DISABLED) != 0)
      return false;
  }
  return true;
}

void tWin32ControlView::SetTextColour(std::string_view control, const tRgb* colour) {
  HWND window = Control(control);
  const tControlDesign* design = controls_.DesignOf(window);
  if (window == nullptr || design == nullptr) {
    return;
  }
  const tRgb* wanted = colour != nullptr ? colour : (design->textColour ? &*design->textColour : nullptr);
  SetControlTextColour(window, wanted != nullptr ? ToColorref(*wanted) : GetSysColor(COLOR_WINDOWTEXT));
}

void tWin32ControlView::SetColour(std::string_view control, const tRgb* colour) {
  HWND window = Control(control);
  const tControlDesign* design = controls_.DesignOf(window);
  if (window == nullptr || design == nullptr) {
    return;
  }
  if (colour != nullptr) {
    SetControlColour(window, ToColorref(*colour));
  } else {
    SetControlColour(window, controls_.DesignColour(window));
  }
}

void tWin32ControlView::SetCaret(std::string_view control, int32_t position) {
  HWND window = Control(control);
  if (IsKind(window, L"EDIT"))
    SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(position), static_cast<LPARAM>(position));
}

void tWin32ControlView::SelectAll(std::string_view control) {
  HWND window = Control(control);
  if (IsKind(window, L"EDIT"))
    SendMessageW(window, EM_SETSEL, 0, -1);
}

// ---- Focus -------------------------------------------------------------------------------------

void tWin32ControlView::SetFocus(std::string_view control) {
  if (HWND window = Control(control))
    ::SetFocus(window);
}

std::string tWin32ControlView::FocusedControl() const { return controls_.NameOf(GetFocus()); }

// ---- Lists -------------------------------------------------------------------------------------

void tWin32ControlView::SetItems(std::string_view list, const std::vector<std::string>& items) {
  HWND window = Control(list);
  if (!IsKind(window, L"LISTBOX")) {
    return;
  }
  SendMessageW(window, LB_RESETCONTENT, 0, 0);
  for (const std::string& item : items)
    SendMessageW(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
}

std::vector<std::string> tWin32ControlView::Items(std::string_view list) const {
  std::vector<std::string> items;
  HWND window = Control(list);
  if (!IsKind(window, L"LISTBOX")) {
    for (const std::wstring& caption : TabCaptions(window))
      items.push_back(Narrow(caption));
    return items;
  }
  const auto count = static_cast<int>(SendMessageW(window, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    items.push_back(Narrow(ListLine(window, i)));
  return items;
}

int32_t tWin32ControlView::CurrentItem(std::string_view list) const {
  HWND window = Control(list);
  if (!IsKind(window, L"LISTBOX")) {
    return -1;
  }
  const auto index = SendMessageW(window, LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int32_t>(index);
}

void tWin32ControlView::SetCurrentItem(std::string_view list, int32_t index) {
  HWND window = Control(list);
  if (IsKind(window, L"LISTBOX"))
    SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool tWin32ControlView::IsItemChecked(std::string_view list, int32_t index) const {
  HWND window = Control(list);
  return IsKind(window, L"LISTBOX") && pt::IsItemChecked(window, index);
}

void tWin32ControlView::SetItemChecked(std::string_view list, int32_t index, bool checked) {
  HWND window = Control(list);
  if (IsKind(window, L"LISTBOX"))
    pt::SetItemChecked(window, index, checked);
}

// ---- Pages and window --------------------------------------------------------------------------

void tWin32ControlView::ShowPage(int32_t index) {
  if (HWND tabs = Control(kPageTabs))
    SelectTab(tabs, index);
  controls_.ShowPage(kPages, index);
}

int32_t tWin32ControlView::ShownPage() const {
  HWND tabs = Control(kPageTabs);
  return tabs != nullptr ? SelectedTab(tabs) : -1;
}

void tWin32ControlView::ShowWindow() { ::ShowWindow(form_, SW_SHOW); }

void tWin32ControlView::HideWindow() { ::ShowWindow(form_, SW_HIDE); }

bool tWin32ControlView::IsWindowShown() const { return IsWindowVisible(form_) != FALSE; }

tScreenRect tWin32ControlView::WindowRect() const {
  RECT bounds{};
  GetWindowRect(form_, &bounds);
  return RectOf(bounds);
}

void tWin32ControlView::MoveWindow(tScreenPoint topLeft) {
  SetWindowPos(form_, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

tScreenRect tWin32ControlView::ScreenRect() const {
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

tScreenRect tWin32ControlView::WorkArea() const {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return RectOf(area);
}

tScreenPoint tWin32ControlView::ScreenPointOf(std::string_view control, tCorner corner) const {
  HWND window = Control(control);
  if (window == nullptr) {
    return {};
  }
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return corner == tCorner::BottomLeft ? tScreenPoint{bounds.left, bounds.bottom}
                                       : tScreenPoint{bounds.left, bounds.top};
}

tScreenRect tWin32ControlView::ControlRect(std::string_view control) const {
  HWND window = Control(control);
  if (window == nullptr) {
    return {};
  }
  RECT bounds{};
  GetWindowRect(window, &bounds);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
  return RectOf(bounds);
}

void tWin32ControlView::DrawPicture(std::string_view picture, std::string_view page) {
  if (HWND window = Control(picture))
    SetPicturePage(window, page);
}

// ---- Keys --------------------------------------------------------------------------------------

void tWin32ControlView::DeliverKey(const tKeyInput& key) {
  HWND focused = GetFocus();
  if (focused == nullptr) {
    return;
  }
  // The key the host chose in place of the pressed one, as the control would have had it:
  // the key itself to its window procedure, not through the form's key preview again.
  const WNDPROC deliver = OwnProcedure(focused);
  CallWindowProcW(deliver, focused, WM_KEYDOWN, key.key, 1);
  if (key.character != 0 && key.character < 0x10000)
    CallWindowProcW(deliver, focused, WM_CHAR, static_cast<WPARAM>(key.character), 1);
  CallWindowProcW(deliver, focused, WM_KEYUP, key.key, static_cast<LPARAM>(0xC0000001));
}

// ---- Timer -------------------------------------------------------------------------------------

void tWin32ControlView::StartTimer(int32_t id, int32_t milliseconds) {
  SetTimer(form_, kTimerBase + static_cast<UINT_PTR>(id), static_cast<UINT>(milliseconds), nullptr);
}

void tWin32ControlView::StopTimer(int32_t id) { KillTimer(form_, kTimerBase + static_cast<UINT_PTR>(id)); }

bool tWin32ControlView::TimerDue(UINT_PTR id) {
  if (id < kTimerBase) {
    return false;
  }
  if (input_ != nullptr)
    input_->Timer(static_cast<int32_t>(id - kTimerBase));
  return true;
}

} // namespace pt
