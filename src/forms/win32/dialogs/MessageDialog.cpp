#include "forms/win32/dialogs/MessageDialog.h"

#include <optional>
#include <vector>

#include "forms/model/DialogDesign.h"
#include "forms/model/MessageRules.h"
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
  tMessageDialog(const tMessageAsk& ask, tDialogClock& clock)
      : ask_(ask), buttons_(MessageButtons(ask.buttons)), clock_(clock),
        countdown_(ask.seconds, ask.timeoutResult) {
    const int defaultKind = DefaultButton(ask.buttons);
    for (size_t i = 0; i < buttons_.size(); ++i) {
      if (buttons_[i].button == defaultKind) {
        defaultIndex_ = static_cast<int>(i);
      }
    }
  }

  int Run(HWND owner, const std::string& caption) {
    return static_cast<int>(
        RunModal(owner, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, Widen(caption).c_str()));
  }

private:
  HWND OnInit() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  [[nodiscard]] tMessageDialogInput Measure(const std::wstring& text) const;
  void Close(int result);
  void Command(int id);

  const tMessageAsk& ask_;
  const std::vector<tMessageButton> buttons_; // left to right
  tDialogClock& clock_;
  tCountdown countdown_;
  int defaultIndex_ = -1; // Enter's button among buttons_
  tDialogFont font_;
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
  input.hasIcon = SystemIcon(ask_.type) != nullptr;
  input.buttons = static_cast<int32_t>(buttons_.size());
  input.screen = {screenWidth, GetSystemMetrics(SM_CYSCREEN)};
  return input;
}

HWND tMessageDialog::OnInit() {
  const HWND window = Window();
  font_ = FontOfPoints("MS Sans Serif", MessageDialogFontPoints(GetSystemMetrics(SM_CXSCREEN)), true);
  const std::wstring text = Widen(ask_.text);
  const tMessageDialogLayout layout = MessageDialogLayout(Measure(text));

  RECT frame{0, 0, layout.client.width, layout.client.height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, layout.window.left, layout.window.top, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);

  if (const LPCWSTR icon = SystemIcon(ask_.type)) {
    const HWND image = Child(window, L"STATIC", L"", SS_ICON, layout.icon);
    SendMessageW(image, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)), 0);
  }
  Child(window, L"STATIC", text, SS_LEFT | SS_NOPREFIX, layout.message);
  HWND focus = nullptr;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const bool isDefault = static_cast<int>(i) == defaultIndex_;
    const int id = kFirstButtonId + static_cast<int>(i);
    const HWND button =
        Child(window, L"BUTTON", Widen(DialogTextOf(buttons_[i].textId)),
              WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), layout.buttons[i], id);
    if (isDefault) {
      SendMessageW(window, DM_SETDEFID, static_cast<WPARAM>(id), 0);
      focus = button;
    }
  }
  SetChildrenFont(window, font_.Handle());
  if (focus == nullptr && !buttons_.empty()) {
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
    if (const int result = CancelResult(ask_.buttons); result != mrNone) {
      Close(result);
    }
    return;
  }
  if (id == IDOK) { // Enter with no button of ours taking it
    if (defaultIndex_ >= 0) {
      Command(kFirstButtonId + defaultIndex_);
    }
    return;
  }
  const int index = id - kFirstButtonId;
  if (index >= 0 && index < static_cast<int>(buttons_.size())) {
    const int result = buttons_[static_cast<size_t>(index)].result;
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
    if (wParam == kTimerId) {
      if (const std::optional<int32_t> result = countdown_.Tick()) {
        Close(*result);
      }
    }
    return true;
  default:
    return false;
  }
}

} // namespace

int ShowMessageDialog(HWND owner, const tMessageAsk& ask, const std::string& applicationTitle,
                      tDialogClock& clock) {
  tMessageDialog dialog(ask, clock);
  const std::optional<int> caption = CaptionTextId(ask.type);
  return dialog.Run(owner, caption ? DialogTextOf(*caption) : applicationTitle);
}

} // namespace pt
