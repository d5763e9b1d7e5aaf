#include "forms/win32/dialogs/MessageDialog.h"

#include "forms/model/DialogDesign.h"
#include "forms/win32/dialogs/DialogFonts.h"
#include "forms/win32/dialogs/ModalDialog.h"
#include "platform/win32/WideText.h"

namespace pt {

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr int kFirstButtonId = 100;

LPCWSTR SystemIcon(TMsgDlgType type) {
  switch (type) {
  case TMsgDlgType::mtWarning:
    return IDI_EXCLAMATION;
  case TMsgDlgType::mtError:
    return IDI_HAND;
  case TMsgDlgType::mtInformation:
    return IDI_ASTERISK;
  case TMsgDlgType::mtConfirmation:
    return IDI_QUESTION;
  case TMsgDlgType::mtCustom:
    break;
  }
  return nullptr;
}

HWND Child(HWND parent, const wchar_t* windowClass, const std::wstring& text, DWORD style,
           const tDesignRect& rect, int id = 0) {
  return CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                         rect.width, rect.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

class tMessageDialog final : public tModalDialog {
public:
  tMessageDialog(const tMessageDialogPlan& plan, tDialogClock& clock) : plan_(plan), clock_(clock) {}

  int Run(HWND owner, const std::string& caption) {
    remaining_ = plan_.seconds;
    return static_cast<int>(
        RunModal(owner, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, Widen(caption).c_str()));
  }

private:
  HWND OnInit() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  [[nodiscard]] tMessageDialogInput Measure(const std::wstring& text) const;
  void Close(int result);
  void Command(int id);

  const tMessageDialogPlan& plan_;
  tDialogClock& clock_;
  tDialogFont font_;
  int remaining_ = 0;
};

// The font's average character and the text's size, word-wrapped in half the screen's width.
tMessageDialogInput tMessageDialog::Measure(const std::wstring& text) const {
  static const wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const HDC dc = GetDC(Window());
  const HGDIOBJ previous = SelectObject(dc, font_.Handle());
  SIZE letters{};
  GetTextExtentPoint32W(dc, kAlphabet, 52, &letters);
  RECT textRect{0, 0, screenWidth / 2, 0};
  DrawTextW(dc, text.c_str(), -1, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(Window(), dc);
  tMessageDialogInput input;
  input.averageCharWidth = letters.cx / 52;
  input.charHeight = letters.cy;
  input.text = {textRect.right, textRect.bottom};
  input.hasIcon = SystemIcon(plan_.type) != nullptr;
  input.buttons = static_cast<int32_t>(plan_.buttons.size());
  input.screen = {screenWidth, GetSystemMetrics(SM_CYSCREEN)};
  return input;
}

HWND tMessageDialog::OnInit() {
  const HWND window = Window();
  font_ = FontOfPoints("MS Sans Serif", MessageDialogFontPoints(GetSystemMetrics(SM_CXSCREEN)), true);
  const std::wstring text = Widen(plan_.text);
  const tMessageDialogLayout layout = MessageDialogLayout(Measure(text));

  RECT frame{0, 0, layout.client.width, layout.client.height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, layout.window.left, layout.window.top, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);

  if (const LPCWSTR icon = SystemIcon(plan_.type)) {
    const HWND image = Child(window, L"STATIC", L"", SS_ICON, layout.icon);
    SendMessageW(image, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)), 0);
  }
  Child(window, L"STATIC", text, SS_LEFT | SS_NOPREFIX, layout.message);
  HWND focus = nullptr;
  for (size_t i = 0; i < plan_.buttons.size(); ++i) {
    const bool isDefault = static_cast<int32_t>(i) == plan_.defaultButton;
    const int id = kFirstButtonId + static_cast<int>(i);
    const HWND button =
        Child(window, L"BUTTON", Widen(plan_.buttons[i].text),
              WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), layout.buttons[i], id);
    if (isDefault) {
      SendMessageW(window, DM_SETDEFID, static_cast<WPARAM>(id), 0);
      focus = button;
    }
  }
  SetChildrenFont(window, font_.Handle());
  if (focus == nullptr && !plan_.buttons.empty()) {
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
    if (plan_.cancelResult != mrNone) {
      Close(plan_.cancelResult);
    }
    return;
  }
  if (id == IDOK) { // Enter with no button of ours taking it
    if (plan_.defaultButton >= 0) {
      Command(kFirstButtonId + plan_.defaultButton);
    }
    return;
  }
  const int index = id - kFirstButtonId;
  if (index >= 0 && index < static_cast<int>(plan_.buttons.size())) {
    const int result = plan_.buttons[static_cast<size_t>(index)].result;
    // Help has no help system to open here and, as everywhere, does not close.
    if (result != mrNone) {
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
      Close(plan_.timeoutResult);
    }
    return true;
  default:
    return false;
  }
}

} // namespace

int ShowMessageDialog(HWND owner, const tMessageDialogPlan& plan, const std::string& applicationTitle,
                      tDialogClock& clock) {
  tMessageDialog dialog(plan, clock);
  return dialog.Run(owner, plan.type == TMsgDlgType::mtCustom ? applicationTitle : plan.caption);
}

} // namespace pt
