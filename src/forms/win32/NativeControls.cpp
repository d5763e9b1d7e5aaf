#include "forms/win32/NativeControls.h"

#include <cstdint>
#include <vector>

#include "forms/win32/ModuleInstance.h"
#include "platform/win32/WideText.h"

namespace pt {
namespace {

constexpr wchar_t kColorProperty[] = L"pt.color";
constexpr wchar_t kTextColorProperty[] = L"pt.textColor";
constexpr wchar_t kControlProcProperty[] = L"pt.controlProc";
constexpr wchar_t kUnderlineProperty[] = L"pt.underline";
constexpr wchar_t kTabStripClass[] = L"ptTabStrip";
constexpr int kTabPadding = 12;

void Remember(HWND control, const wchar_t* property, COLORREF color) {
  // A colour fits in a handle-sized property; 0 (black) is stored one off so that it reads
  // back as present.
  SetPropW(control, property, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(color) + 1));
}

COLORREF Recall(HWND control, const wchar_t* property, COLORREF otherwise) {
  const auto stored = reinterpret_cast<uintptr_t>(GetPropW(control, property));
  return stored == 0 ? otherwise : static_cast<COLORREF>(stored - 1);
}

bool IsLineEdit(HWND control) { return GetPropW(control, kUnderlineProperty) != nullptr; }

void DrawUnderline(HWND edit) {
  RECT client{};
  GetClientRect(edit, &client);
  HDC dc = GetDC(edit);
  HPEN pen = CreatePen(PS_SOLID, 1, ControlTextColor(edit));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, client.left, client.bottom - 1, nullptr);
  LineTo(dc, client.right, client.bottom - 1);
  SelectObject(dc, old);
  DeleteObject(pen);
  ReleaseDC(edit, dc);
}

// Every control of a form: its keys go to the form first (the model owns the keyboard), and a
// borderless field draws its 1 px underline over its bottom row, in its text colour, after the
// system drew the text.
LRESULT CALLBACK FormControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto original = reinterpret_cast<WNDPROC>(GetPropW(control, kControlProcProperty));
  switch (message) {
  case WM_NCDESTROY:
    for (const wchar_t* property :
         {kControlProcProperty, kColorProperty, kTextColorProperty, kUnderlineProperty})
      RemovePropW(control, property);
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    return CallWindowProcW(original, control, message, wParam, lParam);
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    if (SendMessageW(GetAncestor(control, GA_ROOT), kControlKeyMessage, wParam,
                     reinterpret_cast<LPARAM>(control)) != 0) {
      // Taken: the character the key would make is dropped with it.
      MSG pending{};
      PeekMessageW(&pending, control, WM_CHAR, WM_SYSCHAR, PM_REMOVE);
      return 0;
    }
    break;
  case WM_GETDLGCODE:
    // Tab and Enter reach the control's key handler, not a dialog manager.
    return CallWindowProcW(original, control, message, wParam, lParam) | DLGC_WANTALLKEYS;
  default:
    break;
  }
  const LRESULT result = CallWindowProcW(original, control, message, wParam, lParam);
  if (IsLineEdit(control) && (message == WM_PAINT || message == WM_SETFOCUS || message == WM_KILLFOCUS)) {
    DrawUnderline(control);
  }
  if (message == WM_SETFOCUS) {
    SendMessageW(GetAncestor(control, GA_ROOT), kControlFocusMessage, 0, reinterpret_cast<LPARAM>(control));
  }
  return result;
}

void Subclass(HWND control) {
  const LONG_PTR original =
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormControlProc));
  SetPropW(control, kControlProcProperty, reinterpret_cast<HANDLE>(original));
}

// ---- The tab strip: the form's own, flat tabs in a row -------------------------------------

struct tTabStrip {
  std::vector<std::wstring> captions;
  int selected = -1;
};

tTabStrip* TabsOf(HWND strip) {
  return reinterpret_cast<tTabStrip*>(GetWindowLongPtrW(strip, GWLP_USERDATA));
}

// The tabs' rectangles, each as wide as its caption and the padding.
std::vector<RECT> TabRects(HWND strip, const tTabStrip& tabs) {
  std::vector<RECT> rects;
  RECT client{};
  GetClientRect(strip, &client);
  HDC dc = GetDC(strip);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(strip, WM_GETFONT, 0, 0)));
  int left = 0;
  for (const std::wstring& caption : tabs.captions) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    const int width = extent.cx + 2 * kTabPadding;
    rects.push_back(RECT{left, client.top, left + width, client.bottom});
    left += width;
  }
  SelectObject(dc, old);
  ReleaseDC(strip, dc);
  return rects;
}

void PaintTabs(HWND strip, const tTabStrip& tabs) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(strip, &paint);
  RECT client{};
  GetClientRect(strip, &client);
  const COLORREF back = ControlColor(strip);
  HBRUSH background = CreateSolidBrush(back);
  FillRect(dc, &client, background);
  DeleteObject(background);
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(strip, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  const std::vector<RECT> rects = TabRects(strip, tabs);
  for (size_t i = 0; i < rects.size(); ++i) {
    RECT tab = rects[i];
    const bool selected = static_cast<int>(i) == tabs.selected;
    // The selected tab is the page's colour (white), the others the strip's.
    HBRUSH fill = CreateSolidBrush(selected ? RGB(255, 255, 255) : back);
    FillRect(dc, &tab, fill);
    DeleteObject(fill);
    FrameRect(dc, &tab, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SetTextColor(dc, ControlTextColor(strip));
    const std::wstring& caption = tabs.captions[i];
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &tab,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  SelectObject(dc, oldFont);
  EndPaint(strip, &paint);
}

LRESULT CALLBACK TabStripProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam) {
  tTabStrip* tabs = TabsOf(strip);
  switch (message) {
  case WM_NCCREATE:
    SetWindowLongPtrW(strip, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new tTabStrip));
    break;
  case WM_NCDESTROY:
    delete tabs;
    SetWindowLongPtrW(strip, GWLP_USERDATA, 0);
    RemovePropW(strip, kColorProperty);
    RemovePropW(strip, kTextColorProperty);
    break;
  case WM_PAINT:
    if (tabs != nullptr) {
      PaintTabs(strip, *tabs);
      return 0;
    }
    break;
  case WM_LBUTTONDOWN:
    if (tabs != nullptr) {
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const std::vector<RECT> rects = TabRects(strip, *tabs);
      for (size_t i = 0; i < rects.size(); ++i)
        if (PtInRect(&rects[i], at) && static_cast<int>(i) != tabs->selected) {
          SelectTab(strip, static_cast<int>(i));
          SendMessageW(GetParent(strip), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(strip), kTabChanged),
                       reinterpret_cast<LPARAM>(strip));
        }
      return 0;
    }
    break;
  default:
    break;
  }
  return DefWindowProcW(strip, message, wParam, lParam);
}

const wchar_t* TabStripClass() {
  static const bool registered = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &TabStripProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kTabStripClass;
    return RegisterClassW(&windowClass) != 0;
  }();
  return registered ? kTabStripClass : nullptr;
}

struct tWindowKind {
  const wchar_t* windowClass;
  DWORD style;
};

tWindowKind KindOf(tNativeKind kind) {
  switch (kind) {
  case tNativeKind::Label:
    return {L"STATIC", SS_LEFT};
  case tNativeKind::Edit:
  case tNativeKind::MaskedEdit:
    return {L"EDIT", ES_AUTOHSCROLL};
  case tNativeKind::Memo:
    return {L"EDIT", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL};
  case tNativeKind::CheckList:
    return {L"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL};
  case tNativeKind::TabStrip:
    return {TabStripClass(), 0};
  case tNativeKind::Button:
    return {L"BUTTON", BS_PUSHBUTTON};
  }
  return {L"STATIC", 0};
}

} // namespace

HWND CreateNativeControl(HWND parent, const tNativeControlSpec& spec, HFONT font) {
  const tWindowKind kind = KindOf(spec.kind);
  if (kind.windowClass == nullptr) {
    return nullptr;
  }
  const std::wstring caption = spec.kind == tNativeKind::TabStrip ? std::wstring() : Widen(spec.caption);
  const DWORD style = WS_CHILD | WS_VISIBLE | kind.style | (spec.tabStop ? WS_TABSTOP : 0);
  HWND control =
      CreateWindowExW(0, kind.windowClass, caption.c_str(), style, spec.bounds.left, spec.bounds.top,
                      spec.bounds.right - spec.bounds.left, spec.bounds.bottom - spec.bounds.top, parent,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(spec.id)), ModuleInstance(), nullptr);
  if (control == nullptr) {
    return nullptr;
  }
  Remember(control, kColorProperty, spec.color);
  Remember(control, kTextColorProperty, spec.textColor);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (spec.kind == tNativeKind::Edit || spec.kind == tNativeKind::MaskedEdit) {
    SetPropW(control, kUnderlineProperty, reinterpret_cast<HANDLE>(1));
  }
  if (spec.kind != tNativeKind::Label) {
    Subclass(control);
  }
  if (spec.kind == tNativeKind::TabStrip) {
    SetTabs(control, spec.caption);
  }
  return control;
}

COLORREF ControlColor(HWND control) { return Recall(control, kColorProperty, GetSysColor(COLOR_BTNFACE)); }

COLORREF ControlTextColor(HWND control) { return Recall(control, kTextColorProperty, RGB(0, 0, 0)); }

bool IsItemChecked(HWND checkList, int index) {
  return SendMessageW(checkList, LB_GETITEMDATA, static_cast<WPARAM>(index), 0) == 1;
}

void SetItemChecked(HWND checkList, int index, bool checked) {
  SendMessageW(checkList, LB_SETITEMDATA, static_cast<WPARAM>(index), checked ? 1 : 0);
  RECT item{};
  if (SendMessageW(checkList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) !=
      LB_ERR)
    InvalidateRect(checkList, &item, TRUE);
}

void DrawCheckListItem(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) {
    return;
  }
  HWND list = item.hwndItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : ControlColor(list);
  HBRUSH fill = CreateSolidBrush(back);
  FillRect(item.hDC, &item.rcItem, fill);
  DeleteObject(fill);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ControlTextColor(list));
  const int length = static_cast<int>(SendMessageW(list, LB_GETTEXTLEN, item.itemID, 0));
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    SendMessageW(list, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  // The tick box: a ballot box, ticked or empty, before the item's text.
  const std::wstring line =
      std::wstring(IsItemChecked(list, static_cast<int>(item.itemID)) ? L"\u2611 " : L"\u2610 ") + text;
  RECT textRect = item.rcItem;
  textRect.left += 2;
  DrawTextW(item.hDC, line.c_str(), static_cast<int>(line.size()), &textRect,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if ((item.itemState & ODS_FOCUS) != 0)
    DrawFocusRect(item.hDC, &item.rcItem);
}

void SetTabs(HWND tabStrip, const std::string& captions) {
  tTabStrip* tabs = TabsOf(tabStrip);
  if (tabs == nullptr) {
    return;
  }
  tabs->captions.clear();
  size_t start = 0;
  while (start <= captions.size() && !captions.empty()) {
    const size_t end = captions.find('\n', start);
    tabs->captions.push_back(
        Widen(captions.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  tabs->selected = tabs->captions.empty() ? -1 : 0;
  InvalidateRect(tabStrip, nullptr, TRUE);
}

int SelectedTab(HWND tabStrip) {
  const tTabStrip* tabs = TabsOf(tabStrip);
  return tabs != nullptr ? tabs->selected : -1;
}

void SelectTab(HWND tabStrip, int index) {
  tTabStrip* tabs = TabsOf(tabStrip);
  if (tabs == nullptr || index < -1 || index >= static_cast<int>(tabs->captions.size())) {
    return;
  }
  tabs->selected = index;
  InvalidateRect(tabStrip, nullptr, TRUE);
}

} // namespace pt
