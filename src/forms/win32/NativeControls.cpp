#include "forms/win32/NativeControls.h"

#include <cstdint>
#include <vector>

#include "forms/model/AccountPanelPage.h"
#include "forms/model/EditMask.h"
#include "forms/model/MaskedText.h"
#include "forms/win32/ModuleInstance.h"
#include "forms/win32/PhoneListEdit.h"
#include "forms/win32/Win32FormBuilder.h"
#include "order/HtmlRenderer.h"
#include "platform/win32/WideText.h"

namespace pt {

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

namespace {

constexpr wchar_t kColourProperty[] = L"pt.colour";
constexpr wchar_t kTextColourProperty[] = L"pt.textColour";
constexpr wchar_t kControlProcProperty[] = L"pt.controlProc";
constexpr wchar_t kFontProperty[] = L"pt.font";
constexpr wchar_t kMaskProperty[] = L"pt.mask";
constexpr wchar_t kTabStripClass[] = L"ptTabStrip";
constexpr wchar_t kPanelClass[] = L"ptPanel";

void Remember(HWND control, const wchar_t* property, COLORREF colour) {
  // A colour fits in a handle-sized property; stored one up so that black reads back as set.
  SetPropW(control, property, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(colour) + 1));
}

COLORREF Recall(HWND control, const wchar_t* property, COLORREF otherwise) {
  const auto stored = reinterpret_cast<uintptr_t>(GetPropW(control, property));
  return stored == 0 ? otherwise : static_cast<COLORREF>(stored - 1);
}

HWND FormOf(HWND control) { return GetAncestor(control, GA_ROOT); }

// The font of a control of our own classes, which the system's DefWindowProc does not keep:
// answers true when the message was one of the two.
bool KeepFont(HWND control, UINT message, WPARAM wParam, LRESULT& result) {
  if (message == WM_SETFONT) {
    SetPropW(control, kFontProperty, reinterpret_cast<HANDLE>(wParam));
    result = 0;
    return true;
  }
  if (message == WM_GETFONT) {
    result = reinterpret_cast<LRESULT>(GetPropW(control, kFontProperty));
    return true;
  }
  return false;
}

void ForgetOwnProperties(HWND control) {
  for (const wchar_t* property : {kColourProperty, kTextColourProperty, kFontProperty})
    RemovePropW(control, property);
}

const tEditMask* MaskOf(HWND control) {
  return static_cast<const tEditMask*>(GetPropW(control, kMaskProperty));
}

// The caret of an edit: where its selection starts.
int32_t CaretOf(HWND edit) {
  DWORD start = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int32_t>(start);
}

void ShowMasked(HWND edit, const tMaskedText& text, int32_t caret) {
  SetWindowTextW(edit, Widen(text.Text()).c_str());
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(caret), static_cast<LPARAM>(caret));
  SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
}

// A masked field types place by place through the model's masked text (the system's edit has
// no masks): true when the message was the field's to handle.
bool TypeMasked(HWND edit, UINT message, WPARAM wParam) {
  const tEditMask* mask = MaskOf(edit);
  if (mask == nullptr || (message != WM_CHAR && !(message == WM_KEYDOWN && wParam == VK_DELETE))) {
    return false;
  }
  tMaskedText text(*mask, Narrow(WindowText(edit)));
  const int32_t caret = CaretOf(edit);
  if (message == WM_KEYDOWN) {
    text.EraseAt(caret);
    ShowMasked(edit, text, caret);
  } else if (wParam == VK_BACK) {
    const int32_t before = text.EraseBefore(caret);
    ShowMasked(edit, text, before);
  } else if (wParam >= 0x20) {
    // A character the mask refuses is dropped.
    if (const int32_t after = text.Type(caret, static_cast<char32_t>(wParam)); after >= 0)
      ShowMasked(edit, text, after);
  } else {
    return false;
  }
  return true;
}

// Every focusable control of a form: its keys go to the form first (the model owns the
// keyboard), and it tells the form when it gets the focus.
LRESULT CALLBACK FormControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto original = reinterpret_cast<WNDPROC>(GetPropW(control, kControlProcProperty));
  switch (message) {
  case WM_NCDESTROY:
    RemovePropW(control, kControlProcProperty);
    delete MaskOf(control);
    RemovePropW(control, kMaskProperty);
    ForgetPhoneList(control);
    ForgetOwnProperties(control);
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    return CallWindowProcW(original, control, message, wParam, lParam);
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    if (SendMessageW(FormOf(control), kControlKeyMessage, wParam, lParam) != 0) {
      // Taken: the character the key would make goes with it.
      MSG pending{};
      PeekMessageW(&pending, control, WM_CHAR, WM_CHAR, PM_REMOVE);
      PeekMessageW(&pending, control, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
      return 0;
    }
    if (TypeMasked(control, message, wParam) || TypePhoneList(control, message, wParam))
      return 0;
    break;
  case WM_KEYUP:
  case WM_SYSKEYUP:
    if (SendMessageW(FormOf(control), kControlKeyUpMessage, wParam, lParam) != 0)
      return 0;
    break;
  case WM_CHAR:
    if (TypeMasked(control, message, wParam) || TypePhoneList(control, message, wParam))
      return 0;
    break;
  case WM_CONTEXTMENU:
    // No control opens the system's own menu (English editing commands): the form's stands in.
    SendMessageW(FormOf(control), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), lParam);
    return 0;
  case WM_GETDLGCODE:
    // Tab and Enter reach the control's key handler, not a dialog manager.
    return CallWindowProcW(original, control, message, wParam, lParam) | DLGC_WANTALLKEYS;
  default:
    break;
  }
  const LRESULT result = CallWindowProcW(original, control, message, wParam, lParam);
  if (message == WM_SETFOCUS) {
    SendMessageW(FormOf(control), kControlFocusMessage, 0, reinterpret_cast<LPARAM>(control));
    // After the form's own answer to the focus, which may select the whole text.
    EnterPhoneList(control, reinterpret_cast<HWND>(wParam));
  }
  return result;
}

void Subclass(HWND control) {
  const LONG_PTR original =
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormControlProc));
  SetPropW(control, kControlProcProperty, reinterpret_cast<HANDLE>(original));
}

void FillSolid(HDC dc, const RECT& area, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

const wchar_t* RegisterOnce(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ModuleInstance();
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = name;
  const bool registered = RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  return registered ? name : nullptr;
}

// ---- Panels: an area in its colour with the design's bevel --------------------------------

struct tPanelLook {
  tBevel bevel = tBevel::None;
  int width = 0;
  bool picture = false;
  std::string page; // a picture's: the account panel's page, UTF-8
};

// The account panel's page, drawn as the Qt form draws it: through the renderer into the
// rectangle 3 pixels before the picture's corner and 10 and 15 beyond its size, or, without a
// renderer, the fallback line in the picture's font.
void DrawPicture(HWND picture, HDC dc, const RECT& client, const std::string& page) {
  const tHtmlRenderer* renderer = HtmlRenderer();
  const auto form = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(FormOf(picture)));
  if (renderer != nullptr && renderer->Entry() != nullptr) {
    renderer->Draw(page, form, dc, -3, -3, client.right + 10, client.bottom + 15);
    return;
  }
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(picture, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const std::wstring text = Widen(kNoRendererText);
  RECT area{-3, -3, client.right + 10, client.bottom + 15};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
            DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
}

void DrawBevel(HDC dc, RECT area, const tPanelLook& look) {
  switch (look.bevel) {
  case tBevel::None:
  case tBevel::Etched:
    return;
  case tBevel::Raised:
  case tBevel::Lowered:
    for (int i = 0; i < look.width; ++i) {
      DrawEdge(dc, &area, look.bevel == tBevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
      InflateRect(&area, -1, -1);
    }
    return;
  case tBevel::RaisedInLoweredOut:
    DrawEdge(dc, &area, EDGE_ETCHED, BF_RECT);
    return;
  }
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* look = reinterpret_cast<tPanelLook*>(GetWindowLongPtrW(panel, GWLP_USERDATA));
  if (IsForwardedToForm(message)) {
    return SendMessageW(FormOf(panel), message, wParam, lParam);
  }
  if (LRESULT result = 0; KeepFont(panel, message, wParam, result)) {
    return result;
  }
  switch (message) {
  case WM_NCDESTROY:
    delete look;
    SetWindowLongPtrW(panel, GWLP_USERDATA, 0);
    ForgetOwnProperties(panel);
    break;
  case WM_ERASEBKGND:
    return 1; // WM_PAINT covers every pixel
  case WM_PAINT: {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(panel, &paint);
    RECT client{};
    GetClientRect(panel, &client);
    FillSolid(dc, client, ControlColour(panel));
    if (look != nullptr && look->picture)
      DrawPicture(panel, dc, client, look->page);
    else if (look != nullptr)
      DrawBevel(dc, client, *look);
    EndPaint(panel, &paint);
    return 0;
  }
  default:
    break;
  }
  return DefWindowProcW(panel, message, wParam, lParam);
}

// ---- The tab strip: the form's own flat tabs in a row, along the strip's top ---------------

struct tTabStrip {
  std::vector<std::wstring> captions;
  int selected = -1;
  COLORREF selectedColour = RGB(255, 255, 255);
  COLORREF itemColour = RGB(255, 255, 255);
};

tTabStrip* TabsOf(HWND strip) {
  return reinterpret_cast<tTabStrip*>(GetWindowLongPtrW(strip, GWLP_USERDATA));
}

// The tabs' rectangles: the strip's width shared out among them, one pixel apart.
std::vector<RECT> TabRects(HWND strip, const tTabStrip& tabs) {
  std::vector<RECT> rects;
  RECT client{};
  GetClientRect(strip, &client);
  const int count = static_cast<int>(tabs.captions.size());
  for (int i = 0; i < count; ++i) {
    const int left = client.left + (client.right - client.left) * i / count + 1;
    const int right = client.left + (client.right - client.left) * (i + 1) / count;
    rects.push_back(RECT{left, client.top, right, client.bottom});
  }
  return rects;
}

void PaintTabs(HWND strip, const tTabStrip& tabs) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(strip, &paint);
  RECT client{};
  GetClientRect(strip, &client);
  FillSolid(dc, client, ControlColour(strip));
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(strip, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ControlTextColour(strip));
  const std::vector<RECT> rects = TabRects(strip, tabs);
  for (size_t i = 0; i < rects.size(); ++i) {
    const RECT& tab = rects[i];
    const bool selected = static_cast<int>(i) == tabs.selected;
    FillSolid(dc, tab, selected ? tabs.selectedColour : tabs.itemColour);
    // A gray line round the tab, open at the top of the selected one (it joins its page).
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, tab.left, selected ? tab.top : tab.top, nullptr);
    if (!selected)
      LineTo(dc, tab.right - 1, tab.top);
    MoveToEx(dc, tab.left, tab.top, nullptr);
    LineTo(dc, tab.left, tab.bottom - 1);
    LineTo(dc, tab.right - 1, tab.bottom - 1);
    LineTo(dc, tab.right - 1, tab.top - 1);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    RECT text = tab;
    DrawTextW(dc, tabs.captions[i].c_str(), static_cast<int>(tabs.captions[i].size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  SelectObject(dc, oldFont);
  EndPaint(strip, &paint);
}

LRESULT CALLBACK TabStripProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam) {
  tTabStrip* tabs = TabsOf(strip);
  if (LRESULT result = 0; KeepFont(strip, message, wParam, result)) {
    return result;
  }
  switch (message) {
  case WM_NCCREATE:
    SetWindowLongPtrW(strip, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new tTabStrip));
    break;
  case WM_NCDESTROY:
    delete tabs;
    SetWindowLongPtrW(strip, GWLP_USERDATA, 0);
    ForgetOwnProperties(strip);
    break;
  case WM_ERASEBKGND:
    return 1;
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
        if (PtInRect(&rects[i], at) != FALSE)
          SendMessageW(FormOf(strip), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(i), kTabChosen),
                       reinterpret_cast<LPARAM>(strip));
      return 0;
    }
    break;
  default:
    break;
  }
  return DefWindowProcW(strip, message, wParam, lParam);
}

struct tWindowKind {
  const wchar_t* windowClass = nullptr;
  DWORD style = 0;
  DWORD extendedStyle = 0;
  bool focusable = false;
};

DWORD LabelAlignment(const tControlDesign& design) {
  DWORD style = design.textAlign == tTextAlign::Centre  ? SS_CENTER
                : design.textAlign == tTextAlign::Right ? SS_RIGHT
                                                        : SS_LEFT;
  if (design.verticallyCentred)
    style |= SS_CENTERIMAGE;
  return style;
}

DWORD EditStyle(const tControlDesign& design) {
  DWORD style = ES_AUTOHSCROLL;
  if (!design.borderless)
    style |= WS_BORDER;
  if (design.upperCase)
    style |= ES_UPPERCASE;
  if (design.readOnly)
    style |= ES_READONLY;
  return style;
}

DWORD ScrollBars(const tControlDesign& design) {
  return (design.horizontalScrollBar ? WS_HSCROLL : 0) | (design.verticalScrollBar ? WS_VSCROLL : 0);
}

tWindowKind KindOf(const tControlDesign& design) {
  static const wchar_t* panelClass = RegisterOnce(kPanelClass, &PanelProc);
  static const wchar_t* tabStripClass = RegisterOnce(kTabStripClass, &TabStripProc);
  switch (design.kind) {
  case tControlKind::Panel:
  case tControlKind::Underline:
  case tControlKind::PageControl:
  case tControlKind::Page:
  case tControlKind::Picture:
    return {panelClass, 0, 0, false};
  case tControlKind::Label:
    return {L"STATIC", LabelAlignment(design), 0, false};
  case tControlKind::Edit:
  case tControlKind::MaskedEdit:
    return {L"EDIT", EditStyle(design), 0, true};
  case tControlKind::Memo:
  case tControlKind::RichMemo:
    return {L"EDIT",
            ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ScrollBars(design) |
                (design.readOnly || design.kind == tControlKind::RichMemo ? ES_READONLY : 0),
            0, true};
  case tControlKind::CheckList:
    return {L"LISTBOX",
            LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | ScrollBars(design), 0,
            true};
  case tControlKind::ListBox:
    return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | ScrollBars(design), 0, true};
  case tControlKind::GroupBox:
    return {L"BUTTON", BS_GROUPBOX, 0, false};
  case tControlKind::TabStrip:
    return {tabStripClass, 0, 0, true};
  case tControlKind::Button:
    return {L"BUTTON", BS_PUSHBUTTON, 0, true};
  }
  return {};
}

} // namespace

bool IsForwardedToForm(UINT message) {
  switch (message) {
  case WM_COMMAND:
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORBTN:
  case WM_DRAWITEM:
  case WM_MEASUREITEM:
    return true;
  default:
    return false;
  }
}

HWND CreateNativeControl(HWND parent, const tControlDesign& design, const tDesignRect& rect, int id,
                         COLORREF colour, COLORREF textColour) {
  const tWindowKind kind = KindOf(design);
  if (kind.windowClass == nullptr) {
    return nullptr;
  }
  const bool hasCaption = design.kind == tControlKind::Label || design.kind == tControlKind::GroupBox ||
                          design.kind == tControlKind::Button;
  const std::wstring caption = hasCaption ? Widen(design.caption) : std::wstring();
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style | (design.visible ? WS_VISIBLE : 0) |
                      (design.enabled ? 0 : WS_DISABLED) | (design.tabStop ? WS_TABSTOP : 0);
  HWND control = CreateWindowExW(
      kind.extendedStyle, kind.windowClass, caption.c_str(), style, rect.left, rect.top, rect.width,
      rect.height, parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), ModuleInstance(), nullptr);
  if (control == nullptr) {
    return nullptr;
  }
  SetControlColour(control, colour);
  SetControlTextColour(control, textColour);
  if (kind.windowClass == kPanelClass) {
    SetWindowLongPtrW(control, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(new tPanelLook{
                          design.bevel, design.bevelWidth, design.kind == tControlKind::Picture, {}}));
  }
  if (design.kind == tControlKind::TabStrip) {
    tTabStrip& tabs = *TabsOf(control);
    for (const std::string& item : design.items)
      tabs.captions.push_back(Widen(item));
    tabs.selected = tabs.captions.empty() ? -1 : 0;
    tabs.selectedColour = design.selectedColour ? ToColorref(*design.selectedColour) : colour;
    tabs.itemColour = design.itemColour ? ToColorref(*design.itemColour) : colour;
  }
  if ((design.kind == tControlKind::Edit || design.kind == tControlKind::MaskedEdit) &&
      design.maxLength > 0) {
    SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(design.maxLength), 0);
  }
  if ((design.kind == tControlKind::ListBox || design.kind == tControlKind::CheckList) &&
      design.itemHeight > 0) {
    SendMessageW(control, LB_SETITEMHEIGHT, 0, design.itemHeight);
  }
  if (design.kind == tControlKind::ListBox || design.kind == tControlKind::CheckList) {
    for (const std::string& item : design.items)
      SendMessageW(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
  }
  if (design.kind == tControlKind::MaskedEdit && !design.mask.empty()) {
    auto* mask = new tEditMask(ParseEditMask(design.mask));
    SetPropW(control, kMaskProperty, mask);
    SetWindowTextW(control, Widen(tMaskedText(*mask).Text()).c_str());
  }
  if (kind.focusable) {
    Subclass(control);
  }
  return control;
}

WNDPROC OwnProcedure(HWND control) {
  if (auto original = reinterpret_cast<WNDPROC>(GetPropW(control, kControlProcProperty)))
    return original;
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
}

COLORREF ControlColour(HWND control) { return Recall(control, kColourProperty, GetSysColor(COLOR_BTNFACE)); }

COLORREF ControlTextColour(HWND control) {
  return Recall(control, kTextColourProperty, GetSysColor(COLOR_WINDOWTEXT));
}

void SetControlColour(HWND control, COLORREF colour) {
  Remember(control, kColourProperty, colour);
  InvalidateRect(control, nullptr, TRUE);
}

void SetControlTextColour(HWND control, COLORREF colour) {
  Remember(control, kTextColourProperty, colour);
  InvalidateRect(control, nullptr, TRUE);
}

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
  FillSolid(item.hDC, item.rcItem, selected ? GetSysColor(COLOR_HIGHLIGHT) : ControlColour(list));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ControlTextColour(list));
  const int length = static_cast<int>(SendMessageW(list, LB_GETTEXTLEN, item.itemID, 0));
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    SendMessageW(list, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  // The tick box before the line: a ballot box, ticked or empty.
  const bool checked = IsItemChecked(list, static_cast<int>(item.itemID));
  const std::wstring line = std::wstring(checked ? L"\u2611 " : L"\u2610 ") + text;
  RECT textRect = item.rcItem;
  textRect.left += 2;
  DrawTextW(item.hDC, line.c_str(), static_cast<int>(line.size()), &textRect,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if ((item.itemState & ODS_FOCUS) != 0)
    DrawFocusRect(item.hDC, &item.rcItem);
}

void SetPicturePage(HWND picture, std::string_view page) {
  auto* look = reinterpret_cast<tPanelLook*>(GetWindowLongPtrW(picture, GWLP_USERDATA));
  if (look == nullptr || !look->picture) {
    return;
  }
  look->page = std::string(page);
  InvalidateRect(picture, nullptr, TRUE);
}

std::vector<std::wstring> TabCaptions(HWND tabStrip) {
  // Only a window of ours carries our tabs: another's user data is not ours to read.
  wchar_t windowClass[32] = {};
  GetClassNameW(tabStrip, windowClass, 32);
  const tTabStrip* tabs = lstrcmpW(windowClass, kTabStripClass) == 0 ? TabsOf(tabStrip) : nullptr;
  return tabs != nullptr ? tabs->captions : std::vector<std::wstring>{};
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
