#include "forms/qt/ExitProcs.h"

#include <QWidget>

#include "log/FailureLog.h"

namespace pt {

bool tExitProcs::Register(QWidget* control, tExitProc proc) {
  if (control == nullptr || !proc) {
    return false;
  }
  procs_[control] = std::make_unique<tExitProcHolder>(std::move(proc));
  return true;
}

bool tExitProcs::Run(QWidget* control, tExitReason reason, QWidget*& next) const {
  const auto found = procs_.find(control);
  if (found == procs_.end()) {
    return false;
  }
  try {
    found->second->Run(control, reason, next);
  } catch (...) {
    // The operator's move goes on; the procedure's own failure is not the form's.
    LogCaughtFailure("exit procedure of " + control->objectName().toStdString(),
                     static_cast<uint32_t>(reason));
    next = nullptr;
  }
  return true;
}

} // namespace pt
