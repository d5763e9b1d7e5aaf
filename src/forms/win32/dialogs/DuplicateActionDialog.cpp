#include "forms/win32/dialogs/DuplicateActionDialog.h"

#include <algorithm>

#include "forms/win32/dialogs/DialogFonts.h"
#include "forms/win32/dialogs/ListKeys.h"
#include "forms/win32/dialogs/ModalDialog.h"
#include "forms/win32/dialogs/WindowShape.h"
#include "platform/win32/WideText.h"

namespace pt {

namespace {

// The design, in pixels of a screen at least 1024 wide.
constexpr int kClientWidth = 393;
constexpr int kClientHeight = 172;
constexpr int kRightShadow = 4;
constexpr int kBottomShadow = 6;
constexpr int kTopHeight = 35;
constexpr int kSpacerHeight = 18;
constexpr int kBevel = 1;
constexpr int kBorderWidth = 2;
constexpr COLORREF kFormColour = RGB(255, 255, 224);
constexpr COLORREF kTopColour = RGB(255, 255, 176);
constexpr int kListId = 10;
constexpr WPARAM kMoveByCaption = 0xF012;

class tDuplicateActionDialog final : public tModalDialog {
public:
  explicit tDuplicateActionDialog(const tDuplicateActionRequest& request)
      : request_(request), formBrush_(CreateSolidBrush(kFormColour)),
        topBrush_(CreateSolidBrush(kTopColour)) {}
  ~tDuplicateActionDialog() override {
    DeleteObject(formBrush_);
    DeleteObject(topBrush_);
  }
  tDuplicateActionDialog(const tDuplicateActionDialog&) = delete;
  tDuplicateActionDialog& operator=(const tDuplicateActionDialog&) = delete;

  int Run(HWND owner) {
    owner_ = owner;
    return static_cast<int>(
        RunModal(owner, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, Widen(request_.caption).c_str()));
  }

private:
  HWND OnInit() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  void Layout(double scale);
  void Paint();
  void DrawAction(const DRAWITEMSTRUCT& item) const;
  void Confirm() { End(SendMessageW(list_, LB_GETCURSEL, 0, 0)); }

  const tDuplicateActionRequest& request_;
  HWND owner_ = nullptr;
  HWND list_ = nullptr;
  HBRUSH formBrush_;
  HBRUSH topBrush_;
  tDialogFont listFont_;
  tDialogFont messageFont_;
  tListHooks hooks_;
  RECT main_{};    // MainPanel
  RECT top_{};     // pTop, where lMsg is centred
  RECT shadowR_{}; // pnlRShadow
  RECT shadowB_{}; // pnlBShadow
};

void tDuplicateActionDialog::Layout(double scale) {
  const int width = Scaled(kClientWidth, scale);
  const int height = Scaled(kClientHeight, scale);
  const int rightShadow = Scaled(kRightShadow, scale);
  const int bottomShadow = Scaled(kBottomShadow, scale);
  main_ = {0, 0, width - rightShadow, height - bottomShadow};
  shadowR_ = {main_.right, 0, width, height};
  shadowB_ = {0, main_.bottom, main_.right, height};
  const int inset = 2 * kBevel + kBorderWidth;
  RECT inner{main_.left + inset, main_.top + inset, main_.right - inset, main_.bottom - inset};
  top_ = {inner.left, inner.top, inner.right, inner.top + Scaled(kTopHeight, scale)};
  const int spacer = Scaled(kSpacerHeight, scale);
  MoveWindow(list_, inner.left, top_.bottom + spacer, inner.right - inner.left,
             inner.bottom - spacer - (top_.bottom + spacer), FALSE);

  RECT frame{0, 0, width, height};
  const HWND window = Window();
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  const int windowWidth = frame.right - frame.left;
  const int windowHeight = frame.bottom - frame.top;
  RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner_ != nullptr) {
    GetWindowRect(DialogOwner(owner_), &around);
  }
  SetWindowPos(window, nullptr, (around.left + around.right - windowWidth) / 2,
               (around.top + around.bottom - windowHeight) / 2, windowWidth, windowHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShapeWithShadow(window, rightShadow, bottomShadow);
}

HWND tDuplicateActionDialog::OnInit() {
  const double scale = NarrowScreenScale();
  listFont_ = FontOfPixels(L"MS Sans Serif", Scaled(16, scale), true, true);
  messageFont_ = FontOfPixels(L"MS Sans Serif", Scaled(13, scale), true, true);
  list_ = CreateWindowExW(0, L"LISTBOX", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS |
                              LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                          0, 0, 10, 10, Window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                          GetModuleHandleW(nullptr), nullptr);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_.Handle()), FALSE);
  for (const std::string& action : request_.actions) {
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(action).c_str()));
  }
  Layout(scale);
  // The actions share the list's height.
  RECT client{};
  GetClientRect(list_, &client);
  const int count = std::max(1, static_cast<int>(request_.actions.size()));
  SendMessageW(list_, LB_SETITEMHEIGHT, 0, std::max(1, static_cast<int>(client.bottom) / count));
  SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(request_.preselected), 0);
  hooks_.onSpace = [this] {
    Confirm();
    return true;
  };
  HookList(list_, hooks_);
  return list_;
}

void tDuplicateActionDialog::Paint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(Window(), &paint);
  RECT client{};
  GetClientRect(Window(), &client);
  FillRect(dc, &client, formBrush_);
  FillRect(dc, &shadowR_, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  FillRect(dc, &shadowB_, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // MainPanel: the panel's raised edge, its border, then the lowered inner bevel.
  RECT edge = main_;
  DrawEdge(dc, &edge, BDR_RAISEDOUTER, BF_RECT);
  InflateRect(&edge, -(kBevel + kBorderWidth), -(kBevel + kBorderWidth));
  DrawEdge(dc, &edge, BDR_SUNKENINNER, BF_RECT);
  RECT top = top_;
  FillRect(dc, &top, topBrush_);
  DrawEdge(dc, &top, BDR_RAISEDINNER, BF_RECT);
  const HGDIOBJ previous = SelectObject(dc, messageFont_.Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const std::wstring message = Widen(request_.message);
  DrawTextW(dc, message.c_str(), -1, &top, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
  EndPaint(Window(), &paint);
}

void tDuplicateActionDialog::DrawAction(const DRAWITEMSTRUCT& item) const {
  if (item.itemID == static_cast<UINT>(-1)) {
    return;
  }
  // The selected action stays highlighted while the dialog is in the background, so that the
  // operator still sees the choice.
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool background = GetForegroundWindow() != Window();
  const bool highlighted = focused || (selected && background);
  const HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  wchar_t text[256] = {};
  SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
  SIZE size{};
  GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
  const int height = item.rcItem.bottom - item.rcItem.top;
  TextOutW(dc, item.rcItem.left + (item.rcItem.right - item.rcItem.left - size.cx) / 2,
           item.rcItem.top + (height - size.cy) / 2, text, static_cast<int>(wcslen(text)));
}

bool tDuplicateActionDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  switch (message) {
  case WM_COMMAND:
    if (LOWORD(wParam) == IDOK) {
      Confirm();
    } else if (LOWORD(wParam) == IDCANCEL) {
      End(-1);
    } else if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK) {
      Confirm();
    }
    return true;
  case WM_PAINT:
    Paint();
    return true;
  case WM_ERASEBKGND:
    result = 1; // painted whole in WM_PAINT
    return true;
  case WM_DRAWITEM:
    DrawAction(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    result = TRUE;
    return true;
  case WM_ACTIVATE:
    InvalidateRect(list_, nullptr, FALSE); // the selection's look follows the foreground
    return false;
  case WM_LBUTTONDOWN: {
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (PtInRect(&top_, at) != 0) {
      ReleaseCapture();
      SendMessageW(Window(), WM_SYSCOMMAND, kMoveByCaption, 0);
      return true;
    }
    return false;
  }
  default:
    return false;
  }
}

} // namespace

int ShowDuplicateActionDialog(HWND owner, const tDuplicateActionRequest& request) {
  tDuplicateActionDialog dialog(request);
  return dialog.Run(owner);
}

} // namespace pt
