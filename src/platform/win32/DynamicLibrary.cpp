// Windows: LoadLibraryW; a full path loads that very file.
#include "platform/DynamicLibrary.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/win32/WideText.h"

namespace pt {

namespace {

HMODULE Load(const std::string& nameOrPath) {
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

} // namespace

DynamicLibrary::DynamicLibrary(const std::string& nameOrPath) : handle_(Load(nameOrPath)) {}

DynamicLibrary::~DynamicLibrary() { Unload(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void* DynamicLibrary::Symbol(const char* name) const {
  if (!handle_)
    return nullptr;
  // GetProcAddress gives a FARPROC; the caller casts it to the function's real type.
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

void DynamicLibrary::Unload() {
  if (handle_)
    FreeLibrary(static_cast<HMODULE>(std::exchange(handle_, nullptr)));
}

} // namespace pt
