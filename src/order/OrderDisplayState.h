#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rtl/DateTime.h"

namespace pt {

class tRMTBlank;
class tCustomMTF5;

// Keeps a blank's last error across checks that run only to decide what the form shows:
// the refusal a command then shows must be that command's own, not a display check's.
class tDisplayCheckScope {
public:
  explicit tDisplayCheckScope(tRMTBlank& blank);
  ~tDisplayCheckScope();
  tDisplayCheckScope(const tDisplayCheckScope&) = delete;
  tDisplayCheckScope& operator=(const tDisplayCheckScope&) = delete;

private:
  tRMTBlank& blank_;
  std::string kept_;
};

// The duration the form may store for what the operator typed (-1: unreadable): a duration
// shorter than the talk already held would end it, and an unreadable one counts only while
// nothing was talked. Empty keeps the blank's duration.
std::optional<int32_t> StorableOrderDuration(tCustomMTF5& blank, int32_t typed);

// The ordered time the form stores for what the operator typed: nothing can be ordered for
// before the order itself was taken.
TDateTime StorableProcTime(tCustomMTF5& blank, TDateTime typed);

// Once money was taken a duplicate is only made with the current blank archived.
bool DuplicateArchivesCurrent(tCustomMTF5& blank);

} // namespace pt
