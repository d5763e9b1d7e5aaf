#include "forms/win32/dialogs/DuplicateActionDialog.h"

#include <algorithm>

#include "forms/model/DialogDesign.h"
#include "forms/model/ListDialogKeys.h"
#include "forms/model/VirtualKeyCodes.h"
#include "forms/model/FormScaling.h"
#include "forms/model/FormShape.h"
#include "forms/win32/Win32FormBuilder.h"
#include "forms/win32/WindowShape.h"
#include "forms/win32/dialogs/DialogFonts.h"
#include "forms/win32/dialogs/ListKeys.h"
#include "forms/win32/dialogs/ModalDialog.h"
#include "platform/win32/WideText.h"

namespace pt {

namespace {

constexpr int kListId = 10;
constexpr WPARAM kMoveByCaption = 0xF012;

RECT ToRect(const tDesignRect& rect) { return {rect.left, rect.top, rect.Right(), rect.Bottom()}; }

class tDuplicateActionDialog final : public tModalDialog {
public:
  explicit tDuplicateActionDialog(int preselected)
      : design_(Scaled(DuplicateActionDesign(), ScreenFactor())), preselected_(preselected),
        formBrush_(CreateSolidBrush(ToColorref(design_.colour.value_or(tRgb{255, 255, 255})))),
        topBrush_(CreateSolidBrush(ToColorref(design_.At("pTop").colour.value_or(tRgb{255, 255, 255})))) {}
  ~tDuplicateActionDialog() override {
    DeleteObject(formBrush_);
    DeleteObject(topBrush_);
  }
  tDuplicateActionDialog(const tDuplicateActionDialog&) = delete;
  tDuplicateActionDialog& operator=(const tDuplicateActionDialog&) = delete;

  int Run(HWND owner, const std::string& caption) {
    owner_ = owner;
    return static_cast<int>(
        RunModal(owner, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, Widen(caption).c_str()));
  }

private:
  HWND OnInit() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  void PlaceAndShape();
  void Paint();
  void DrawAction(const DRAWITEMSTRUCT& item) const;
  void Confirm() { End(SendMessageW(list_, LB_GETCURSEL, 0, 0)); }
  [[nodiscard]] RECT Area(const char* control) const { return ToRect(design_.FormRect(control)); }

  const tFormDesign design_;
  const int preselected_;
  HWND owner_ = nullptr;
  HWND list_ = nullptr;
  HBRUSH formBrush_;
  HBRUSH topBrush_;
  tDialogFont listFont_;
  tDialogFont messageFont_;
  tListHooks hooks_;
};

void tDuplicateActionDialog::PlaceAndShape() {
  const HWND window = Window();
  RECT frame{0, 0, design_.client.width, design_.client.height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner_ != nullptr) {
    GetWindowRect(DialogOwner(owner_), &around);
  }
  SetWindowPos(window, nullptr, (around.left + around.right - width) / 2,
               (around.top + around.bottom - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // The caption and the frame as this window has them lie outside the shape.
  const int frameHeight = frame.bottom - design_.client.height;
  const tSystemMetrics metrics{-frame.top - frameHeight, -frame.left, frameHeight};
  ApplyWindowShape(window, ShadowedShape({width, height}, design_.shadow, metrics));
}

HWND tDuplicateActionDialog::OnInit() {
  const tControlDesign& list = design_.At("lbDuplicateAction");
  listFont_ = FontOf(EffectiveFont(design_, list.name), true);
  messageFont_ = FontOf(EffectiveFont(design_, "lMsg"), true);
  const RECT area = Area("lbDuplicateAction");
  list_ = CreateWindowExW(0, L"LISTBOX", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS |
                              LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                          area.left, area.top, area.right - area.left, area.bottom - area.top, Window(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), GetModuleHandleW(nullptr),
                          nullptr);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_.Handle()), FALSE);
  for (const std::string& action : list.items) {
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(action).c_str()));
  }
  SendMessageW(list_, LB_SETITEMHEIGHT, 0, std::max(1, static_cast<int>(list.itemHeight)));
  SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(preselected_), 0);
  PlaceAndShape();
  hooks_.onSpace = [this] {
    if (ListDialogKeyAction(tListDialog::DuplicateAction, vkSpace) != tListKeyAction::Confirm) {
      return false;
    }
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
  for (const char* shadow : {"pnlRShadow", "pnlBShadow"}) {
    const RECT area = Area(shadow);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  // MainPanel: its lowered bevel; pTop: raised, in its colour, with the message centred.
  const tControlDesign& main = design_.At("MainPanel");
  RECT edge = Area("MainPanel");
  for (int32_t line = 0; line < main.bevelWidth; ++line) {
    DrawEdge(dc, &edge, BDR_SUNKENINNER, BF_RECT);
    InflateRect(&edge, -1, -1);
  }
  RECT top = Area("pTop");
  FillRect(dc, &top, topBrush_);
  DrawEdge(dc, &top, BDR_RAISEDINNER, BF_RECT);
  const HGDIOBJ previous = SelectObject(dc, messageFont_.Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  RECT message = Area("lMsg");
  DrawTextW(dc, Widen(design_.At("lMsg").caption).c_str(), -1, &message,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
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
  const std::wstring text = Widen(design_.At("lbDuplicateAction").items.at(item.itemID));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  const int height = item.rcItem.bottom - item.rcItem.top;
  TextOutW(dc, item.rcItem.left + (item.rcItem.right - item.rcItem.left - size.cx) / 2,
           item.rcItem.top + (height - size.cy) / 2, text.c_str(), static_cast<int>(text.size()));
}

bool tDuplicateActionDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  switch (message) {
  case WM_COMMAND:
    // The dialog manager turns Enter into IDOK and Esc into IDCANCEL.
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
      const uint16_t key = LOWORD(wParam) == IDOK ? vkReturn : vkEscape;
      if (ListDialogKeyAction(tListDialog::DuplicateAction, key) == tListKeyAction::Confirm) {
        Confirm();
      } else {
        End(-1);
      }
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
    const RECT label = Area("lMsg");
    if (PtInRect(&label, at) != 0) {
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

int ShowDuplicateActionDialog(HWND owner, const std::string& caption, int preselected) {
  tDuplicateActionDialog dialog(preselected);
  return dialog.Run(owner, caption);
}

} // namespace pt
