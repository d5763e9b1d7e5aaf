#pragma once

// A file's bytes kept in memory and read again only when its modification time or size
// changed; while its folder reports no change, asking costs no file-system call.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileWatch.h"
#include "platform/Files.h"

namespace pt {

class tCachedFile {
public:
  explicit tCachedFile(std::string path);

  const std::string& Path() const { return path_; }
  // The bytes; nullopt while the file is missing or unreadable.
  const std::optional<std::string>& Bytes();
  // The file is there, but its bytes could not be read (as of the last Bytes()).
  bool Unreadable() const { return stamp_.has_value() && !bytes_.has_value(); }
  // Counts the versions read so far; a caller that derives something from the bytes
  // derives it again when this changes.
  uint64_t Version() const { return version_; }
  // Writes the file; the bytes written are the current version (not read back).
  bool Write(std::string_view bytes);

private:
  std::string path_;
  tFileWatch watch_;
  bool loaded_ = false;
  std::optional<tFileStamp> stamp_;
  std::optional<std::string> bytes_;
  uint64_t version_ = 0;
};

// The one object of type T for a path, made on first use and kept for the life of the
// process (never destroyed: blanks freed at exit may still ask).
template <typename T> T& ForPath(const std::string& path) {
  static auto& objects = *new std::map<std::string, std::unique_ptr<T>, std::less<>>;
  auto found = objects.find(path);
  if (found == objects.end()) {
    found = objects.emplace(path, std::make_unique<T>(path)).first;
  }
  return *found->second;
}

} // namespace pt
