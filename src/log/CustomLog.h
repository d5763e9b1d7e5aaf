#pragma once

#include <mutex>
#include <string_view>

namespace pt {

// Root of the log classes: owns the lock that keeps lines from several
// threads from interleaving inside one file.
class tCustomLog {
public:
  tCustomLog() = default;
  virtual ~tCustomLog() = default;
  tCustomLog(const tCustomLog&) = delete;
  tCustomLog& operator=(const tCustomLog&) = delete;

  // Writes one line (message is UTF-8); true when it was accepted.
  virtual bool Write(std::string_view message) = 0;

protected:
  std::mutex lock_;
};

} // namespace pt
