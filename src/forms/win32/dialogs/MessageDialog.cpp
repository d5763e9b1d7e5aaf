#include "forms/win32/dialogs/MessageDialog.h"

#include <algorithm>

#include "forms/win32/dialogs/DialogFonts.h"
#include "forms/win32/dialogs/ModalDialog.h"
#include "platform/win32/WideText.h"

namespace pt {

namespace {

constexpr int kIconSize = 32;
constexpr UINT_PTR kTimerId = 1;
constexpr int kFirstButtonId = 100;

LPCWSTR SystemIcon(tMessageIcon icon) {
  switch (icon) {
  case tMessageIcon::Warning:
    return IDI_EXCLAMATION;
  case tMessageIcon::Error:
    return IDI_HAND;
  case tMessageIcon::Information:
    return IDI_ASTERISK;
  case tMessageIcon::Question:
    return IDI_QUESTION;
  case tMessageIcon::None:
    break;
  }
  return nullptr;
}

// Margins and sizes in the font's average character, as dialog units are.
struct tMetrics {
  int hMargin, vMargin, hSpacing, vSpacing, buttonWidth, buttonHeight, buttonSpacing;
};

tMetrics MetricsOf(HDC dc) {
  static const wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE size{};
  GetTextExtentPoint32W(dc, kAlphabet, 52, &size);
  const int cx = size.cx / 52;
  const int cy = size.cy;
  return {MulDiv(8, cx, 4),  MulDiv(8, cy, 8),  MulDiv(10, cx, 4), MulDiv(10, cy, 8),
          MulDiv(50, cx, 4), MulDiv(14, cy, 8), MulDiv(4, cx, 4)};
}

class tMessageDialog final : public tModalDialog {
public:
  tMessageDialog(const tMessageRequest& request, tDialogClock& clock) : request_(request), clock_(clock) {}

  int Run(HWND owner) {
    remaining_ = request_.seconds;
    return static_cast<int>(
        RunModal(owner, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, Widen(request_.caption).c_str()));
  }

private:
  HWND OnInit() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  void Close(int result);
  void Command(int id);

  const tMessageRequest& request_;
  tDialogClock& clock_;
  tDialogFont font_;
  int remaining_ = 0;
};

HWND tMessageDialog::OnInit() {
  const HWND window = Window();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  font_ = FontOfPoints(L"MS Sans Serif", Scaled(11, NarrowScreenScale()), true);

  const HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, font_.Handle());
  const tMetrics m = MetricsOf(dc);
  const std::wstring text = Widen(request_.text);
  RECT textRect{0, 0, screenWidth / 2, 0};
  DrawTextW(dc, text.c_str(), -1, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);

  const LPCWSTR icon = SystemIcon(request_.icon);
  const int textWidth = textRect.right;
  const int textHeight = textRect.bottom;
  const int iconTextWidth = textWidth + (icon != nullptr ? kIconSize + m.hSpacing : 0);
  const int iconTextHeight = icon != nullptr ? std::max(textHeight, kIconSize) : textHeight;
  const int count = static_cast<int>(request_.buttons.size());
  const int groupWidth = count > 0 ? count * m.buttonWidth + (count - 1) * m.buttonSpacing : 0;
  const int clientWidth = std::max(iconTextWidth, groupWidth) + 2 * m.hMargin;
  const int clientHeight = iconTextHeight + m.buttonHeight + m.vSpacing + 2 * m.vMargin;

  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(window, nullptr, screenWidth / 2 - width / 2, screenHeight / 2 - height / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (icon != nullptr) {
    const HWND image = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON, m.hMargin,
                                       m.vMargin, kIconSize, kIconSize, window, nullptr, instance, nullptr);
    SendMessageW(image, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)), 0);
  }
  CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                  iconTextWidth - textWidth + m.hMargin, m.vMargin, textWidth, textHeight, window, nullptr,
                  instance, nullptr);

  HWND focus = nullptr;
  int x = (clientWidth - groupWidth) / 2;
  const int y = iconTextHeight + m.vMargin + m.vSpacing;
  for (int i = 0; i < count; ++i) {
    const bool isDefault = i == request_.defaultButton;
    const HWND button =
        CreateWindowExW(0, L"BUTTON", Widen(request_.buttons[static_cast<size_t>(i)].text).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                        x, y, m.buttonWidth, m.buttonHeight, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + i)), instance, nullptr);
    if (isDefault) {
      SendMessageW(window, DM_SETDEFID, static_cast<WPARAM>(kFirstButtonId + i), 0);
      focus = button;
    }
    x += m.buttonWidth + m.buttonSpacing;
  }
  SetChildrenFont(window, font_.Handle());
  if (focus == nullptr && count > 0) {
    focus = GetDlgItem(window, kFirstButtonId);
  }
  clock_.Start(window, kTimerId);
  return focus;
}

void tMessageDialog::Close(int result) {
  clock_.Stop(Window(), kTimerId);
  End(result);
}

void tMessageDialog::Command(int id) {
  if (id == IDCANCEL) { // Esc or the close box
    if (request_.cancelResult != 0) {
      Close(request_.cancelResult);
    }
    return;
  }
  if (id == IDOK) { // Enter with no button of ours taking it
    if (request_.defaultButton >= 0) {
      Command(kFirstButtonId + request_.defaultButton);
    }
    return;
  }
  const int index = id - kFirstButtonId;
  if (index >= 0 && index < static_cast<int>(request_.buttons.size())) {
    const int result = request_.buttons[static_cast<size_t>(index)].result;
    // Help has no help system to open here and, as everywhere, does not close.
    if (result != 0) {
      Close(result);
    }
  }
}

bool tMessageDialog::OnMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/, INT_PTR& /*result*/) {
  switch (message) {
  case WM_COMMAND:
    if (HIWORD(wParam) == BN_CLICKED) {
      Command(LOWORD(wParam));
    }
    return true;
  case WM_TIMER:
    if (wParam == kTimerId && remaining_ > 0 && --remaining_ == 0) {
      Close(request_.timeoutResult);
    }
    return true;
  default:
    return false;
  }
}

} // namespace

int ShowMessageDialog(HWND owner, const tMessageRequest& request, tDialogClock& clock) {
  tMessageDialog dialog(request, clock);
  return dialog.Run(owner);
}

} // namespace pt
