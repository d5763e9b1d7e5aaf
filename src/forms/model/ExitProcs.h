#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pt {

// Why a field's exit procedure runs.
enum tExitReason : int {
  erNavigate = 0, // left with Tab, Enter or an accelerator key: look-ups may ask the operator
  erLeave = 1,    // the focus moved any other way, or the form stores its fields
};

// An exit procedure: (the design name of the control left, why, in/out the design name of the
// control to receive the focus instead of the usual next one; starts empty).
using tExitProc = std::function<void(const std::string& sender, tExitReason reason, std::string& next)>;

// Keeps one exit procedure.
class tExitProcHolder {
public:
  explicit tExitProcHolder(tExitProc proc) : proc_(std::move(proc)) {}
  void Run(const std::string& sender, tExitReason reason, std::string& next) const {
    proc_(sender, reason, next);
  }

private:
  tExitProc proc_;
};

// The exit procedures of a form's controls, one per control, by design name. A failure inside a
// procedure is swallowed: focus movement goes on as if it had named no next control.
class tExitProcs {
public:
  // Adds or replaces the procedure of `control`; false when no control or procedure is given.
  bool Register(std::string_view control, tExitProc proc);
  // Runs the procedure of `control` when there is one; returns whether there was.
  bool Run(std::string_view control, tExitReason reason, std::string& next) const;
  [[nodiscard]] bool Has(std::string_view control) const { return procs_.find(control) != procs_.end(); }

private:
  std::map<std::string, std::unique_ptr<tExitProcHolder>, std::less<>> procs_;
};

} // namespace pt
