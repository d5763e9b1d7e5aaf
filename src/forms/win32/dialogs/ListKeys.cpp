#include "forms/win32/dialogs/ListKeys.h"

namespace pt {

namespace {

// Window properties of a hooked list: the hooks and the list box's own procedure.
constexpr wchar_t kHooks[] = L"pt.ListHooks";
constexpr wchar_t kOwnProcedure[] = L"pt.ListProcedure";

LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& hooks = *static_cast<tListHooks*>(GetPropW(list, kHooks));
  const auto own = reinterpret_cast<WNDPROC>(GetPropW(list, kOwnProcedure));
  switch (message) {
  case WM_KEYDOWN:
    if (wParam == VK_SPACE && hooks.onSpace && hooks.onSpace()) {
      return 0;
    }
    break;
  case WM_CHAR:
    if (wParam == L' ' && hooks.onSpace) {
      return 0; // taken with its key press; the list would search for a blank
    }
    break;
  case WM_LBUTTONDOWN:
    if (hooks.onLeftButton &&
        hooks.onLeftButton(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))})) {
      return 0;
    }
    break;
  case WM_NCDESTROY:
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    RemovePropW(list, kHooks);
    RemovePropW(list, kOwnProcedure);
    break;
  default:
    break;
  }
  return CallWindowProcW(own, list, message, wParam, lParam);
}

} // namespace

void HookList(HWND list, tListHooks& hooks) {
  SetPropW(list, kHooks, &hooks);
  SetPropW(list, kOwnProcedure, reinterpret_cast<HANDLE>(GetWindowLongPtrW(list, GWLP_WNDPROC)));
  SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListProcedure));
}

} // namespace pt
