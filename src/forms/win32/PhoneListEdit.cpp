#include "forms/win32/PhoneListEdit.h"

#include <cstdint>
#include <string>

#include "forms/model/PhoneListRules.h"
#include "forms/win32/NativeControls.h"

namespace pt {

namespace {

// The protected length, stored one up so that a protected list of none reads back as one.
constexpr wchar_t kProtectedProperty[] = L"pt.phoneProtected";

bool IsPhoneList(HWND edit) { return GetPropW(edit, kProtectedProperty) != nullptr; }

bool IsReadOnly(HWND edit) { return (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0; }

// Positions count UTF-16 units as the edit does; the phone characters all lie in the BMP.
tPhoneListState FieldOf(HWND edit) {
  const std::wstring text = WindowText(edit);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  tPhoneListState field;
  field.text.assign(text.begin(), text.end());
  field.selStart = static_cast<int32_t>(start);
  field.selLength = static_cast<int32_t>(end - start);
  field.protectedLength =
      static_cast<int32_t>(reinterpret_cast<uintptr_t>(GetPropW(edit, kProtectedProperty)) - 1);
  field.modified = SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0;
  return field;
}

void Apply(HWND edit, const tPhoneListState& field) {
  const std::wstring text(field.text.begin(), field.text.end());
  if (WindowText(edit) != text)
    SetWindowTextW(edit, text.c_str());
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(field.selStart), static_cast<LPARAM>(field.selStart));
  SendMessageW(edit, EM_SETMODIFY, field.modified ? TRUE : FALSE, 0);
  SetPropW(edit, kProtectedProperty,
           reinterpret_cast<HANDLE>(static_cast<uintptr_t>(field.protectedLength) + 1));
}

} // namespace

void ProtectPhoneList(HWND edit) { SetPropW(edit, kProtectedProperty, reinterpret_cast<HANDLE>(1)); }

void ForgetPhoneList(HWND edit) { RemovePropW(edit, kProtectedProperty); }

bool TypePhoneList(HWND edit, UINT message, WPARAM wParam) {
  if (!IsPhoneList(edit) || !IsReadOnly(edit) || (message != WM_KEYDOWN && message != WM_CHAR)) {
    return false;
  }
  tPhoneListState field = FieldOf(edit);
  if (message == WM_KEYDOWN) {
    PhoneLists::KeyDown(field, static_cast<uint16_t>(wParam));
  } else if (wParam >= 0x20) {
    PhoneLists::Character(field, static_cast<char32_t>(wParam));
  }
  // Every key and character of a read-only list is the rules' (control characters drop).
  Apply(edit, field);
  return true;
}

void EnterPhoneList(HWND edit, HWND previous) {
  // The window coming back (from a pick list or a message) is no entering: what was typed after
  // the comma stays the operator's to take back.
  if (!IsPhoneList(edit) || previous == nullptr || previous == edit ||
      GetAncestor(previous, GA_ROOT) != GetAncestor(edit, GA_ROOT)) {
    return;
  }
  tPhoneListState field = FieldOf(edit);
  PhoneLists::Enter(field);
  Apply(edit, field);
}

} // namespace pt
