#pragma once

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace pt {

// Why a field's exit procedure runs.
enum tExitReason : int {
  erNavigate = 0, // left with Tab, Enter or an accelerator key: look-ups may ask the operator
  erLeave = 1,    // the focus moved any other way, or the form stores its fields
};

// An exit procedure: (the control left, why, in/out the control to receive the focus
// instead of the usual next one; starts null).
using tExitProc = std::function<void(QWidget* sender, tExitReason reason, QWidget*& next)>;

// Keeps one exit procedure.
class tExitProcHolder {
public:
  explicit tExitProcHolder(tExitProc proc) : proc_(std::move(proc)) {}
  void Run(QWidget* sender, tExitReason reason, QWidget*& next) const { proc_(sender, reason, next); }

private:
  tExitProc proc_;
};

// The exit procedures of a form's controls, one per control. A failure inside a
// procedure is swallowed: focus movement goes on as if it had named no next control.
class tExitProcs {
public:
  // Adds or replaces the procedure of `control`; false when no procedure is given.
  bool Register(QWidget* control, tExitProc proc);
  // Runs the procedure of `control` when there is one; returns whether there was.
  bool Run(QWidget* control, tExitReason reason, QWidget*& next) const;
  [[nodiscard]] bool Has(const QWidget* control) const { return procs_.count(control) != 0; }

private:
  std::map<const QWidget*, std::unique_ptr<tExitProcHolder>> procs_;
};

} // namespace pt
