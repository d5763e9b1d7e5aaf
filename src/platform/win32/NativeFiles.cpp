// Windows: every path goes to the wide API, so that names outside the system's code page and
// paths beyond 260 characters work.
#include "platform/NativeFiles.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace pt {

std::filesystem::path NativePath(std::string_view utf8Path) {
  return std::filesystem::path(WidePath(utf8Path));
}

std::FILE* OpenNativeFile(const std::string& utf8Path, const char* mode) {
  return _wfopen(WidePath(utf8Path).c_str(), Widen(mode).c_str());
}

std::optional<tFileStamp> NativeFileStamp(const std::string& utf8Path) {
  WIN32_FILE_ATTRIBUTE_DATA info{};
  if (!GetFileAttributesExW(WidePath(utf8Path).c_str(), GetFileExInfoStandard, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return std::nullopt;
  }
  // FILETIME counts 100 ns steps.
  const uint64_t ticks =
      (uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime;
  const uint64_t size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  return tFileStamp{static_cast<int64_t>(ticks) * 100, size};
}

} // namespace pt
