/*
 * Answers from memory after the cheapest check that settles it: folder reports first, then the
 * file's stamp, then a full read.
 */
#include "platform/CachedFile.h"

#include <utility>

namespace pt {

tCachedFile::tCachedFile(std::string path) : path_(std::move(path)), watch_(path_) {}

const std::optional<std::string>& tCachedFile::Bytes() {
  if (!watch_.MayHaveChanged() && loaded_) {
    return bytes_;
  }
  // Stamped before reading, so a write landing in between still differs from the stored stamp.
  std::optional<tFileStamp> stamp = FileStamp(path_);
  if (loaded_ && stamp == stamp_) {
    return bytes_;
  }
  bytes_ = stamp ? ReadWholeFile(path_) : std::nullopt;
  stamp_ = stamp;
  loaded_ = true;
  ++version_;
  return bytes_;
}

bool tCachedFile::Write(std::string_view bytes) {
  if (!WriteWholeFile(path_, bytes)) {
    // The failed write may have truncated the file.
    loaded_ = false;
    return false;
  }
  bytes_ = std::string(bytes);
  // The folder's reports of this very write are no change to read back.
  watch_.MayHaveChanged();
  stamp_ = FileStamp(path_);
  loaded_ = true;
  ++version_;
  return true;
}

} // namespace pt
