#include "platform/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace pt {

namespace {

std::atomic<uint64_t> fileCalls{0};

void Count() { fileCalls.fetch_add(1, std::memory_order_relaxed); }

// Writes bytes with the fopen mode given ("ab" appends, "wb" replaces).
bool WriteFile(const std::string& path, std::string_view bytes, const char* mode) {
  Count();
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

} // namespace

bool AppendToFile(const std::string& path, std::string_view bytes) { return WriteFile(path, bytes, "ab"); }

std::optional<std::string> ReadWholeFile(const std::string& path) {
  Count();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return std::nullopt;
  }
  std::string bytes;
  char buffer[8192];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    return std::nullopt;
  }
  return bytes;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  // Written beside and renamed over the file: another process (a second workstation on the
  // same module folder) reads the old bytes or the new ones, never a half-written file.
  Count();
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    return false;
  }
  struct stat existing {};
  ::fchmod(fd, ::stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644);
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::optional<tFileStamp> FileStamp(const std::string& path) {
  Count();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return tFileStamp{static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                    static_cast<uint64_t>(info.st_size)};
}

uint64_t FileCallCount() { return fileCalls.load(std::memory_order_relaxed); }

} // namespace pt
