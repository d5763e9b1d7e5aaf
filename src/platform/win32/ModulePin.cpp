#include "platform/win32/ModulePin.h"

#include <windows.h>

namespace pt {

namespace {

// Any address inside this module names it.
void ModuleAnchor() {}

} // namespace

bool PinOwnModule() {
  HMODULE module = nullptr;
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                            reinterpret_cast<LPCWSTR>(&ModuleAnchor), &module) != 0;
}

} // namespace pt
