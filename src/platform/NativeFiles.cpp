// Linux takes UTF-8 paths as they are.
#include "platform/NativeFiles.h"

#include <sys/stat.h>

namespace pt {

std::filesystem::path NativePath(std::string_view utf8Path) { return std::filesystem::path(utf8Path); }

std::FILE* OpenNativeFile(const std::string& utf8Path, const char* mode) {
  return std::fopen(utf8Path.c_str(), mode);
}

std::optional<tFileStamp> NativeFileStamp(const std::string& utf8Path) {
  struct stat info {};
  if (::stat(utf8Path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return tFileStamp{static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                    static_cast<uint64_t>(info.st_size)};
}

} // namespace pt
