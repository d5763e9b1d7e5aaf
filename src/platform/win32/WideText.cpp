#include "platform/win32/WideText.h"

#include <windows.h>

#include <algorithm>

namespace pt {

namespace {

constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::size_t kOldPathLimit = MAX_PATH;

bool IsDrivePath(std::wstring_view path) {
  return path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
}

} // namespace

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty())
    return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty())
    return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(std::max(length, 0)), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::wstring WidePath(std::string_view utf8Path) {
  std::wstring wide = Widen(utf8Path);
  if (wide.size() < kOldPathLimit || !IsDrivePath(wide))
    return wide;
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return std::wstring(kLongPathPrefix) + wide;
}

std::string NarrowPath(std::wstring_view widePath) {
  if (widePath.starts_with(kLongPathPrefix) && IsDrivePath(widePath.substr(kLongPathPrefix.size())))
    widePath.remove_prefix(kLongPathPrefix.size());
  return Narrow(widePath);
}

} // namespace pt
