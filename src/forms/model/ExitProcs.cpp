#include "forms/model/ExitProcs.h"

#include "log/FailureLog.h"

namespace pt {

bool tExitProcs::Register(std::string_view control, tExitProc proc) {
  if (control.empty() || !proc) {
    return false;
  }
  procs_[std::string(control)] = std::make_unique<tExitProcHolder>(std::move(proc));
  return true;
}

bool tExitProcs::Run(std::string_view control, tExitReason reason, std::string& next) const {
  const auto found = procs_.find(control);
  if (found == procs_.end()) {
    return false;
  }
  try {
    found->second->Run(found->first, reason, next);
  } catch (...) {
    // The operator's move goes on; the procedure's own failure is not the form's.
    LogCaughtFailure("exit procedure of " + found->first, static_cast<uint32_t>(reason));
    next.clear();
  }
  return true;
}

} // namespace pt
