#include "platform/Files.h"

#include <atomic>
#include <cstdio>

#include "platform/NativeFiles.h"

namespace pt {

namespace {

std::atomic<uint64_t> fileCalls{0};

// Relaxed order is enough: the counter is a tally and guards no other data.
void Count() { fileCalls.fetch_add(1, std::memory_order_relaxed); }

bool WriteAndClose(std::FILE* file, std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

// Writes bytes with the fopen mode given ("ab" appends, "wb" replaces).
bool WriteFile(const std::string& path, std::string_view bytes, const char* mode) {
  std::FILE* file = OpenNativeFile(path, mode);
  return file != nullptr && WriteAndClose(file, bytes);
}

} // namespace

bool AppendToFile(const std::string& path, std::string_view bytes) {
  Count();
  return WriteFile(path, bytes, "ab");
}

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

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  // Written beside and renamed over the file: another process (a second workstation on the
  // same module folder) reads the old bytes or the new ones, never a half-written file.
  Count();
  std::string temporary;
  std::FILE* file = CreateNativeFileBeside(path, temporary);
  // Where nothing can be renamed over it (a folder the user may not write in, a file that
  // Windows keeps while another process reads it), the file is rewritten in place.
  if (file == nullptr) {
    return WriteFile(path, bytes, "wb");
  }
  if (!WriteAndClose(file, bytes)) {
    RemoveNativeFile(temporary);
    return false;
  }
  if (RenameNativeFileOver(temporary, path)) {
    return true;
  }
  RemoveNativeFile(temporary);
  return WriteFile(path, bytes, "wb");
}

std::optional<tFileStamp> FileStamp(const std::string& path) {
  Count();
  return NativeFileStamp(path);
}

uint64_t FileCallCount() { return fileCalls.load(std::memory_order_relaxed); }

} // namespace pt
