#pragma once

// The plug-in's file-system calls. Everything that opens, reads, writes or examines a
// file goes through here, so that the calls can be counted (FileCallCount) and kept off
// the paths that must not touch the disk.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pt {

// Appends bytes to the file, creating it when missing; others may read it
// meanwhile. True when every byte was written and the file closed cleanly.
bool AppendToFile(const std::string& path, std::string_view bytes);

// The whole file; nullopt when it is not a regular file or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Replaces the file's contents at once (a new file renamed over it), creating it when missing.
// True when every byte was written.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// What tells one version of a file from another.
struct tFileStamp {
  int64_t modifiedNs = 0;
  uint64_t size = 0;
  friend bool operator==(const tFileStamp&, const tFileStamp&) = default;
};
// The stamp of a regular file; nullopt when there is none at the path.
std::optional<tFileStamp> FileStamp(const std::string& path);

// How many file-system calls this layer has made in the process so far.
uint64_t FileCallCount();

} // namespace pt
