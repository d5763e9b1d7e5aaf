// Windows: every path goes to the wide API, so that names outside the system's code page and
// paths beyond 260 characters work.
#include "platform/NativeFiles.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>

#include "platform/win32/WideText.h"

namespace pt {

std::filesystem::path NativePath(std::string_view utf8Path) {
  return std::filesystem::path(WidePath(utf8Path));
}

std::FILE* OpenNativeFile(const std::string& utf8Path, const char* mode) {
  return _wfopen(WidePath(utf8Path).c_str(), Widen(mode).c_str());
}

std::FILE* CreateNativeFileBeside(const std::string& utf8Path, std::string& temporary) {
  static std::atomic<unsigned> made{0};
  temporary = utf8Path + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made) + ".new";
  const std::wstring wide = WidePath(temporary);
  const HANDLE handle =
      CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
  if (fd < 0) {
    CloseHandle(handle);
    DeleteFileW(wide.c_str());
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) {
    _close(fd);
    DeleteFileW(wide.c_str());
  }
  return file;
}

bool RenameNativeFileOver(const std::string& from, const std::string& to) {
  return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool RemoveNativeFile(const std::string& utf8Path) { return DeleteFileW(WidePath(utf8Path).c_str()) != 0; }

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
