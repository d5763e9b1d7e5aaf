#include "platform/Files.h"

#include <atomic>
#include <cstdio>

#include "platform/NativeFiles.h"

namespace pt {

namespace {

std::atomic<uint64_t> fileCalls{0};

void Count() { fileCalls.fetch_add(1, std::memory_order_relaxed); }

// Writes bytes with the fopen mode given ("ab" appends, "wb" replaces).
bool WriteFile(const std::string& path, std::string_view bytes, const char* mode) {
  Count();
  std::FILE* file = OpenNativeFile(path, mode);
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
  std::FILE* file = OpenNativeFile(path, "rb");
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

bool WriteWholeFile(const std::string& path, std::string_view bytes) { return WriteFile(path, bytes, "wb"); }

std::optional<tFileStamp> FileStamp(const std::string& path) {
  Count();
  return NativeFileStamp(path);
}

uint64_t FileCallCount() { return fileCalls.load(std::memory_order_relaxed); }

} // namespace pt
