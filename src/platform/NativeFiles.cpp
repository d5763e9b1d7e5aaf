// Linux takes UTF-8 paths as they are.
#include "platform/NativeFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace pt {

std::filesystem::path NativePath(std::string_view utf8Path) { return std::filesystem::path(utf8Path); }

std::FILE* OpenNativeFile(const std::string& utf8Path, const char* mode) {
  return std::fopen(utf8Path.c_str(), mode);
}

std::FILE* CreateNativeFileBeside(const std::string& utf8Path, std::string& temporary) {
  temporary = utf8Path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    return nullptr;
  }
  struct stat existing {};
  ::fchmod(fd, ::stat(utf8Path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644);
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(temporary.c_str());
  }
  return file;
}

bool RenameNativeFileOver(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveNativeFile(const std::string& utf8Path) { return ::unlink(utf8Path.c_str()) == 0; }

std::optional<tFileStamp> NativeFileStamp(const std::string& utf8Path) {
  struct stat info {};
  if (::stat(utf8Path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return tFileStamp{static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                    static_cast<uint64_t>(info.st_size)};
}

} // namespace pt
