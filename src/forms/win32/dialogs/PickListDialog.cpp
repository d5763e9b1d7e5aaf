#include "forms/win32/dialogs/PickListDialog.h"

#include <algorithm>

#include "forms/model/DialogDesign.h"
#include "forms/model/FormScaling.h"
#include "forms/model/ListDialogKeys.h"
#include "forms/model/VirtualKeyCodes.h"
#include "forms/win32/dialogs/DialogFonts.h"
#include "forms/win32/dialogs/ListKeys.h"
#include "forms/win32/dialogs/ModalDialog.h"
#include "platform/win32/WideText.h"

namespace pt {

namespace {

constexpr int kListId = 10;

// The list as the design has it on this screen.
tControlDesign ListDesign(bool checks) {
  return Scaled(PickListDesign(), ScreenFactor()).At(checks ? "clbItems" : "lbItems");
}

class tPickListDialog final : public tModalDialog {
public:
  tPickListDialog(const tPickListFrame& placement, const std::vector<std::string>& lines, bool checks)
      : placement_(placement), checks_(checks), design_(ListDesign(checks)) {
    for (const std::string& line : lines) {
      lines_.push_back(Widen(line));
    }
  }

  // The chosen index, or -1 when cancelled.
  int Run(HWND owner, int preselected) {
    preselected_ = preselected;
    return static_cast<int>(RunModal(owner, WS_POPUP, L""));
  }

  std::vector<bool> ticks;

private:
  HWND OnInit() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  void Draw(const DRAWITEMSTRUCT& item);
  void Toggle(int index);
  [[nodiscard]] int ItemHeight() const { return std::max(1, static_cast<int>(design_.itemHeight)); }

  const tPickListFrame& placement_;
  const bool checks_;
  const tControlDesign design_;
  std::vector<std::wstring> lines_;
  int preselected_ = -1;
  HWND list_ = nullptr;
  tDialogFont font_;
  tListHooks hooks_;
};

HWND tPickListDialog::OnInit() {
  const HWND window = Window();
  font_ = FontOf(design_.font.value_or(PickListDesign().font));
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS |
                      LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | (checks_ ? LBS_OWNERDRAWFIXED : 0);
  list_ = CreateWindowExW(0, L"LISTBOX", L"", style, 0, 0, 10, 10, window,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), GetModuleHandleW(nullptr),
                          nullptr);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  SendMessageW(list_, LB_SETITEMHEIGHT, 0, ItemHeight());
  // The look-ups pad their columns with blanks and end each with a tab: the tab stops lie as
  // close as the design sets them (4 div the dialog base unit), so a tab adds next to nothing.
  // That is 0 units at 96 dpi, and a stop of 0 drew the next column over the one before it: at
  // least one unit, then.
  INT tabStop = std::max(1, 4 / std::max(1, static_cast<int>(LOWORD(GetDialogBaseUnits()))));
  SendMessageW(list_, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));

  const HDC dc = GetDC(list_);
  const HGDIOBJ previous = SelectObject(dc, font_.Handle());
  int widest = 0;
  for (const std::wstring& line : lines_) {
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SIZE size{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(dc, previous);
  ReleaseDC(list_, dc);
  if (checks_) {
    widest += ItemHeight(); // the box before each line
  }

  const int count = static_cast<int>(lines_.size());
  const tScreenRect rect = PickListRect(placement_, count, widest, ItemHeight());
  SetWindowPos(window, HWND_TOP, rect.left, rect.top, rect.width, rect.height, SWP_NOACTIVATE);
  MoveWindow(list_, 0, 0, rect.width, rect.height, FALSE);

  if (preselected_ >= 0 && preselected_ < count) {
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(preselected_), 0);
  } else if (count > 0) {
    SendMessageW(list_, LB_SETCURSEL, 0, 0);
  }
  if (checks_) {
    hooks_.onSpace = [this] {
      if (ListDialogKeyAction(tListDialog::CheckList, vkSpace) != tListKeyAction::ToggleTick) {
        return false;
      }
      Toggle(static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)));
      return true;
    };
    hooks_.onLeftButton = [this](POINT at) {
      const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
      if (HIWORD(hit) == 0 && at.x < ItemHeight()) {
        Toggle(LOWORD(hit));
      }
      return false; // the list selects the line as well
    };
  } else {
    hooks_.onLeftButton = [this](POINT at) {
      const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
      if (HIWORD(hit) != 0) {
        return false;
      }
      End(LOWORD(hit));
      return true;
    };
  }
  HookList(list_, hooks_);
  return list_;
}

void tPickListDialog::Toggle(int index) {
  if (index < 0 || index >= static_cast<int>(ticks.size())) {
    return;
  }
  ticks[static_cast<size_t>(index)] = !ticks[static_cast<size_t>(index)];
  RECT item{};
  SendMessageW(list_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  InvalidateRect(list_, &item, FALSE);
}

void tPickListDialog::Draw(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) {
    return;
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int box = item.rcItem.bottom - item.rcItem.top;
  RECT boxRect{item.rcItem.left + 2, item.rcItem.top + 2, item.rcItem.left + box - 2, item.rcItem.bottom - 2};
  const bool ticked = item.itemID < ticks.size() && ticks[item.itemID];
  DrawFrameControl(dc, &boxRect, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (ticked ? DFCS_CHECKED : 0));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT textRect = item.rcItem;
  textRect.left += box + 2;
  const std::wstring& text = lines_[item.itemID];
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
  if ((item.itemState & ODS_FOCUS) != 0) {
    DrawFocusRect(dc, &item.rcItem);
  }
}

bool tPickListDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  switch (message) {
  case WM_COMMAND:
    // The dialog manager turns Enter into IDOK and Esc into IDCANCEL.
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
      const tListDialog dialog = checks_ ? tListDialog::CheckList : tListDialog::PickList;
      if (ListDialogKeyAction(dialog, LOWORD(wParam) == IDOK ? vkReturn : vkEscape) ==
          tListKeyAction::Confirm) {
        End(SendMessageW(list_, LB_GETCURSEL, 0, 0)); // LB_ERR is -1: none selected cancels
      } else {
        End(-1);
      }
      return true;
    }
    return false;
  case WM_DRAWITEM:
    Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    result = TRUE;
    return true;
  default:
    return false;
  }
}

} // namespace

tScreenRect ClientAreaOnScreen(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  POINT corner{0, 0};
  ClientToScreen(control, &corner);
  return {corner.x, corner.y, client.right, client.bottom};
}

tPickListFrame PickListAt(HWND anchor, int dy, int dx, int widthRule, int heightRule, HWND bounds) {
  tPickListFrame request;
  if (anchor != nullptr) {
    request.anchor = ClientAreaOnScreen(anchor);
  }
  request.dy = dy;
  request.dx = dx;
  request.widthRule = widthRule;
  request.heightRule = heightRule;
  request.designWidth = PickListDesign().client.width;
  request.scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
  request.bounds = bounds != nullptr
                       ? ClientAreaOnScreen(bounds)
                       : tScreenRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return request;
}

int ShowPickList(HWND owner, const tPickListFrame& placement, const std::vector<std::string>& lines,
                 int preselected) {
  tPickListDialog dialog(placement, lines, false);
  return dialog.Run(owner, preselected);
}

bool ShowCheckList(HWND owner, const tPickListFrame& placement, std::vector<tCheckItem>& lines) {
  std::vector<std::string> texts;
  for (const tCheckItem& line : lines) {
    texts.push_back(line.text);
  }
  tPickListDialog dialog(placement, texts, true);
  for (const tCheckItem& line : lines) {
    dialog.ticks.push_back(line.ticked);
  }
  if (dialog.Run(owner, -1) < 0) {
    return false;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i].ticked = dialog.ticks[i];
  }
  return true;
}

} // namespace pt
