#include "forms/win32/dialogs/ModalDialog.h"

#include <cwchar>
#include <string_view>
#include <vector>

namespace pt {

namespace {

constexpr wchar_t kDialogClass[] = L"ptModalDialog";

// The module that holds this code (the plug-in, not the host's executable).
HINSTANCE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

// The system's dialog class without CS_SAVEBITS: an X server keeps the pixels under a window
// of that style, and under Wine a dialog lying wholly over its owner then stayed black.
const wchar_t* DialogClass() {
  static const bool registered = [] {
    WNDCLASSW dialogClass{};
    GetClassInfoW(nullptr, MAKEINTRESOURCEW(0x8002), &dialogClass); // "#32770"
    dialogClass.style &= ~static_cast<UINT>(CS_SAVEBITS);
    dialogClass.hInstance = OwnModule();
    dialogClass.lpszClassName = kDialogClass;
    return RegisterClassW(&dialogClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered ? kDialogClass : nullptr;
}

// An in-memory dialog template without controls: the dialogs create theirs at run time.
std::vector<WORD> EmptyTemplate(DWORD style, std::wstring_view caption) {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
  header->style = style;
  words.push_back(0); // no menu
  if (const wchar_t* name = DialogClass()) {
    words.insert(words.end(), name, name + wcslen(name));
  }
  words.push_back(0); // the class's name, or none: the system's dialog class
  words.insert(words.end(), caption.begin(), caption.end());
  words.push_back(0);
  return words;
}

} // namespace

HWND DialogOwner(HWND owner) {
  const HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
  return root != nullptr ? root : owner;
}

INT_PTR tModalDialog::RunModal(HWND owner, DWORD style, const wchar_t* caption) {
  const HWND focused = GetFocus();
  const std::vector<WORD> dialogTemplate = EmptyTemplate(style, caption);
  const INT_PTR result =
      DialogBoxIndirectParamW(OwnModule(), reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()),
                              DialogOwner(owner), &tModalDialog::Procedure, reinterpret_cast<LPARAM>(this));
  window_ = nullptr;
  if (focused != nullptr && IsWindow(focused)) {
    SetFocus(focused);
  }
  return result;
}

void tModalDialog::End(INT_PTR result) { EndDialog(window_, result); }

INT_PTR CALLBACK tModalDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<tModalDialog*>(lParam);
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    self->window_ = window;
    const HWND focus = self->OnInit();
    // A question takes the keyboard when it comes up, whatever window had it.
    SetForegroundWindow(window);
    if (focus != nullptr) {
      SetFocus(focus);
    }
    return FALSE; // the focus is set
  }
  auto* self = reinterpret_cast<tModalDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  if (self == nullptr) {
    return FALSE;
  }
  INT_PTR result = 0;
  if (!self->OnMessage(message, wParam, lParam, result)) {
    return FALSE;
  }
  SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
  return result != 0 ? result : TRUE;
}

} // namespace pt
