#include "platform/FileWatch.h"

#include <linux/io_uring.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Paths.h"

namespace pt {

namespace {

constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB |
                                   IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// Whether a descriptor has become readable, learnt without a system call: the kernel answers
// a poll request through a ring of completions in memory shared with the process (io_uring).
// Asking costs a look at that memory; only a report, once read, costs the calls that read it
// and ask again. Where the kernel offers no ring, every question answers "maybe".
class tReadiness {
public:
  explicit tReadiness(int fd) : fd_(fd) {
    if (fd_ < 0 || !MarkOwnProcess())
      return;
    io_uring_params params{};
    ring_ = static_cast<int>(syscall(__NR_io_uring_setup, 2, &params));
    if (ring_ < 0)
      return;
    if (!Map(params) || !Arm())
      Close();
  }
  ~tReadiness() {
    Close();
    if (ownProcess_ != nullptr)
      munmap(const_cast<unsigned char*>(ownProcess_), kPageSize);
  }
  tReadiness(const tReadiness&) = delete;
  tReadiness& operator=(const tReadiness&) = delete;

  // False only when the descriptor surely has had nothing to read since the last Rearm.
  bool MayBeReadable() {
    if (!Usable())
      return true;
    const unsigned head = *cqHead_;
    const unsigned tail = __atomic_load_n(cqTail_, __ATOMIC_ACQUIRE);
    if (head == tail)
      return false;
    __atomic_store_n(cqHead_, tail, __ATOMIC_RELEASE);
    return true;
  }
  // After the caller read everything there was: the next report is asked for. A report that
  // came after the last read completes the new request at once, so none is lost.
  void Rearm() {
    if (Usable() && !Arm())
      Close();
  }

private:
  // A child process made by fork shares the ring but not its request: it reads each time.
  bool Usable() const { return ring_ >= 0 && *ownProcess_ != 0; }

  // A page of this process's own that reads 0 in a child made by fork (the kernel empties it).
  bool MarkOwnProcess() {
    void* page = mmap(nullptr, kPageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
      return false;
    if (madvise(page, kPageSize, MADV_WIPEONFORK) != 0) {
      munmap(page, kPageSize);
      return false;
    }
    ownProcess_ = static_cast<volatile unsigned char*>(page);
    *ownProcess_ = 1;
    return true;
  }

  bool Map(const io_uring_params& params) {
    sqSize_ = params.sq_off.array + params.sq_entries * sizeof(unsigned);
    cqSize_ = params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe);
    const bool single = (params.features & IORING_FEAT_SINGLE_MMAP) != 0;
    if (single)
      sqSize_ = cqSize_ = std::max(sqSize_, cqSize_);
    sqRing_ = MapPart(sqSize_, IORING_OFF_SQ_RING);
    cqRing_ = single ? sqRing_ : MapPart(cqSize_, IORING_OFF_CQ_RING);
    sqesSize_ = params.sq_entries * sizeof(io_uring_sqe);
    sqes_ = static_cast<io_uring_sqe*>(static_cast<void*>(MapPart(sqesSize_, IORING_OFF_SQES)));
    if (sqRing_ == nullptr || cqRing_ == nullptr || sqes_ == nullptr)
      return false;
    sqTail_ = Field(sqRing_, params.sq_off.tail);
    sqMask_ = Field(sqRing_, params.sq_off.ring_mask);
    sqArray_ = Field(sqRing_, params.sq_off.array);
    cqHead_ = Field(cqRing_, params.cq_off.head);
    cqTail_ = Field(cqRing_, params.cq_off.tail);
    return true;
  }

  char* MapPart(std::size_t size, off_t part) const {
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ring_, part);
    return mapped == MAP_FAILED ? nullptr : static_cast<char*>(mapped);
  }

  static unsigned* Field(char* ring, unsigned offset) {
    return static_cast<unsigned*>(static_cast<void*>(ring + offset));
  }

  // One poll request for the descriptor becoming readable.
  bool Arm() {
    const unsigned tail = *sqTail_;
    const unsigned index = tail & *sqMask_;
    io_uring_sqe& request = sqes_[index];
    std::memset(&request, 0, sizeof request);
    request.opcode = IORING_OP_POLL_ADD;
    request.fd = fd_;
    request.poll32_events = POLLIN;
    sqArray_[index] = index;
    __atomic_store_n(sqTail_, tail + 1, __ATOMIC_RELEASE);
    for (;;) {
      const long submitted = syscall(__NR_io_uring_enter, ring_, 1, 0, 0, nullptr, 0);
      if (submitted == 1)
        return true;
      if (submitted < 0 && errno == EINTR)
        continue;
      return false;
    }
  }

  void Close() {
    if (sqes_ != nullptr)
      munmap(sqes_, sqesSize_);
    if (cqRing_ != nullptr && cqRing_ != sqRing_)
      munmap(cqRing_, cqSize_);
    if (sqRing_ != nullptr)
      munmap(sqRing_, sqSize_);
    sqes_ = nullptr;
    cqRing_ = sqRing_ = nullptr;
    if (ring_ >= 0)
      close(ring_);
    ring_ = -1;
  }

  static constexpr std::size_t kPageSize = 4096;

  int fd_;
  volatile unsigned char* ownProcess_ = nullptr;
  int ring_ = -1;
  char* sqRing_ = nullptr;
  char* cqRing_ = nullptr;
  io_uring_sqe* sqes_ = nullptr;
  std::size_t sqSize_ = 0;
  std::size_t cqSize_ = 0;
  std::size_t sqesSize_ = 0;
  unsigned* sqTail_ = nullptr;
  unsigned* sqMask_ = nullptr;
  unsigned* sqArray_ = nullptr;
  unsigned* cqHead_ = nullptr;
  unsigned* cqTail_ = nullptr;
};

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

  // Hands every report that has come to the watches it concerns; while none came, without a
  // system call.
  void Drain() {
    if (!readiness_.MayBeReadable())
      return;
    ReadAll();
    readiness_.Rearm();
  }

private:
  void ReadAll() {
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

  tFolderEvents() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), readiness_(fd_) {}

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
  tReadiness readiness_;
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
