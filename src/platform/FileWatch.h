#pragma once

// Tells whether a file may have changed on disk, without touching the file system on each
// question: the system reports changes in the file's folder (Linux: inotify, one descriptor
// for the whole process, and only a report that names the file, or a lost report, counts;
// Windows: a change notification per folder, where any change in the folder counts).
// Where no watch can be set up every question answers "may have changed".

#include <string>

namespace pt {

class tFileWatch {
public:
  explicit tFileWatch(const std::string& path);
  ~tFileWatch();
  tFileWatch(const tFileWatch&) = delete;
  tFileWatch& operator=(const tFileWatch&) = delete;

  // True on the first call and whenever the file may have been created, written,
  // replaced, renamed or removed since the previous call.
  bool MayHaveChanged();

private:
  friend class tFolderEvents;

  std::string name_;
  int folder_ = -1;     // the folder's watch, -1 when there is none (always "may have")
  bool changed_ = true; // a report about the file came since the last question
};

} // namespace pt
