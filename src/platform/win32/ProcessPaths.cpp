// The module's and the executable's paths as Windows reports them.
#include "platform/Paths.h"

#include <windows.h>

#include <vector>

#include "platform/win32/WideText.h"

namespace pt {

namespace {

// The plug-in has always read at most this many characters of its own path.
constexpr DWORD kMaxModulePath = 1024;
// The longest path the wide API knows.
constexpr DWORD kMaxPath = 32768;

// Any address inside this module tells Windows which file it came from.
void ModuleAnchor() {}

// The module's full path, or empty when it does not fit into `limit` characters.
std::string ModuleFileName(HMODULE module, DWORD limit) {
  std::vector<wchar_t> buffer(limit);
  const DWORD length = GetModuleFileNameW(module, buffer.data(), limit);
  // A full buffer means the path was cut: a cut path names another file.
  if (length == 0 || length >= limit)
    return {};
  return NarrowPath(std::wstring_view(buffer.data(), length));
}

std::string FindOwnModulePath() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&ModuleAnchor), &module))
    return {};
  return ModuleFileName(module, kMaxModulePath);
}

} // namespace

const std::string& OwnModulePath() {
  // Asked for every blank; the module does not move while it is loaded.
  static const std::string path = FindOwnModulePath();
  return path;
}

std::string ExecutablePath() { return ModuleFileName(nullptr, kMaxPath); }

} // namespace pt
