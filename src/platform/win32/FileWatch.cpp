// Windows: one change notification per watched folder (FindFirstChangeNotificationW). It
// does not name the file, so any change in the folder counts for each file watched there;
// a quiet folder still costs no file call.
#include "platform/FileWatch.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/Paths.h"
#include "platform/win32/WideText.h"

namespace pt {

namespace {

constexpr DWORD kFolderChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                 FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                 FILE_NOTIFY_CHANGE_LAST_WRITE;

// Under Wine the reports come through its server, which may answer a question before it has
// taken in a change made just before: a second question comes after it has.
bool HasReport(HANDLE change) {
  return WaitForSingleObject(change, 0) == WAIT_OBJECT_0 || WaitForSingleObject(change, 0) == WAIT_OBJECT_0;
}

} // namespace

// The process's folder notifications and the file watches of each.
class tFolderEvents {
public:
  static tFolderEvents& Instance() {
    // Never destroyed: watches live in caches that last as long as the process.
    static tFolderEvents& events = *new tFolderEvents;
    return events;
  }

  void Add(tFileWatch& watch, const std::string& folder) {
    auto found = std::find_if(folders_.begin(), folders_.end(),
                              [&](const auto& entry) { return entry.second.path == folder; });
    if (found == folders_.end()) {
      const HANDLE change = FindFirstChangeNotificationW(WidePath(folder).c_str(), FALSE, kFolderChanges);
      if (change == INVALID_HANDLE_VALUE)
        return;
      found = folders_.emplace(nextId_++, tFolder{folder, change, {}}).first;
    }
    found->second.watches.push_back(&watch);
    watch.folder_ = found->first;
  }

  void Remove(tFileWatch& watch) {
    const auto found = folders_.find(watch.folder_);
    if (found == folders_.end())
      return;
    std::erase(found->second.watches, &watch);
    if (found->second.watches.empty()) {
      FindCloseChangeNotification(found->second.change);
      folders_.erase(found);
    }
  }

  // Hands a report of the watch's folder, if one has come, to every watch of that folder.
  void Drain(const tFileWatch& watch) {
    const auto found = folders_.find(watch.folder_);
    if (found == folders_.end())
      return;
    tFolder& folder = found->second;
    if (!HasReport(folder.change))
      return;
    // Armed again before anyone looks at the files: a change from now on is a new report.
    const bool armed = FindNextChangeNotification(folder.change) != 0;
    for (tFileWatch* each : folder.watches) {
      each->changed_ = true;
      if (!armed)
        each->folder_ = -1;
    }
    if (!armed) {
      // The folder is gone or cannot be watched: its files are asked on disk from now on.
      FindCloseChangeNotification(folder.change);
      folders_.erase(found);
    }
  }

private:
  struct tFolder {
    std::string path;
    HANDLE change;
    std::vector<tFileWatch*> watches;
  };

  tFolderEvents() = default;

  std::map<int, tFolder> folders_;
  int nextId_ = 0;
};

tFileWatch::tFileWatch(const std::string& path) : name_(ExtractFileName(path)) {
  const std::string folder = ExtractFilePath(path);
  tFolderEvents::Instance().Add(*this, folder.empty() ? "." : folder);
}

tFileWatch::~tFileWatch() { tFolderEvents::Instance().Remove(*this); }

bool tFileWatch::MayHaveChanged() {
  if (folder_ < 0)
    return true;
  tFolderEvents::Instance().Drain(*this);
  return std::exchange(changed_, false) || folder_ < 0;
}

} // namespace pt
