// Windows: LoadLibraryExW; a full path loads that very file.
#include "platform/NativeLibrary.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/WideText.h"

namespace pt {

void* LoadNativeLibrary(const std::string& nameOrPath) {
  if (nameOrPath.empty())
    return nullptr;
  std::wstring path = WidePath(nameOrPath);
  // The loader takes backslashes only; a library named by its path finds the libraries it
  // needs beside itself.
  std::replace(path.begin(), path.end(), L'/', L'\\');
  const bool isPath = path.find(L'\\') != std::wstring::npos;
  // A missing library is a result, not a dialog box for the operator.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, isPath ? LOAD_WITH_ALTERED_SEARCH_PATH : 0);
  SetErrorMode(previous);
  return module;
}

void* NativeSymbol(void* library, const char* name) {
  // GetProcAddress gives a FARPROC; the caller casts it to the function's real type.
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void FreeNativeLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

} // namespace pt
