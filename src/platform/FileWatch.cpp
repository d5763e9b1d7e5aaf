#include "platform/FileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Paths.h"

namespace pt {

namespace {

constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB |
                                   IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

// The process's one inotify descriptor and the file watches of each watched folder.
class tFolderEvents {
public:
  static tFolderEvents& Instance() {
    // Never destroyed: watches live in caches that last as long as the process.
    static tFolderEvents& events = *new tFolderEvents;
    return events;
  }

  void Add(tFileWatch& watch, const std::string& folder) {
    if (fd_ < 0) {
      return;
    }
    const int folderWatch = inotify_add_watch(fd_, folder.c_str(), kFolderEvents);
    if (folderWatch < 0) {
      return;
    }
    watch.folder_ = folderWatch;
    // find and emplace rather than operator[]: the module must export nothing but its
    // entry points, and operator[] drags in a unique global symbol of the library.
    if (const auto found = watchers_.find(folderWatch); found != watchers_.end()) {
      found->second.push_back(&watch);
    } else {
      watchers_.emplace(folderWatch, std::vector<tFileWatch*>{&watch});
    }
  }

  void Remove(tFileWatch& watch) {
    const auto found = watchers_.find(watch.folder_);
    if (found == watchers_.end()) {
      return;
    }
    std::erase(found->second, &watch);
    if (found->second.empty()) {
      inotify_rm_watch(fd_, watch.folder_);
      watchers_.erase(found);
    }
  }

  // Hands every report that has come to the watches it concerns.
  void Drain() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got <= 0) {
        return;
      }
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        Dispatch(*event);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

private:
  tFolderEvents() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

  void Dispatch(const inotify_event& event) {
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
      // Reports were lost: any file may have changed.
      for (auto& [folder, watches] : watchers_) {
        for (tFileWatch* watch : watches) {
          watch->changed_ = true;
        }
      }
      return;
    }
    const auto found = watchers_.find(event.wd);
    if (found == watchers_.end()) {
      return;
    }
    if ((event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0) {
      // The folder is gone or moved: its files are asked on disk from now on.
      for (tFileWatch* watch : found->second) {
        watch->changed_ = true;
        watch->folder_ = -1;
      }
      inotify_rm_watch(fd_, event.wd);
      watchers_.erase(found);
      return;
    }
    if (event.len == 0) {
      return;
    }
    for (tFileWatch* watch : found->second) {
      if (watch->name_ == event.name) {
        watch->changed_ = true;
      }
    }
  }

  int fd_;
  std::unordered_map<int, std::vector<tFileWatch*>> watchers_;
};

tFileWatch::tFileWatch(const std::string& path) : name_(ExtractFileName(path)) {
  const std::string folder = ExtractFilePath(path);
  tFolderEvents::Instance().Add(*this, folder.empty() ? "." : folder);
}

tFileWatch::~tFileWatch() { tFolderEvents::Instance().Remove(*this); }

bool tFileWatch::MayHaveChanged() {
  if (folder_ < 0) {
    return true;
  }
  tFolderEvents::Instance().Drain();
  return std::exchange(changed_, false) || folder_ < 0;
}

} // namespace pt
