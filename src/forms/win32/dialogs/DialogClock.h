#pragma once

// The seconds a timed dialog counts: the system's timer in the plug-in, a clock of their own
// in tests.

#include <windows.h>

namespace pt {

class tDialogClock {
public:
  virtual ~tDialogClock() = default;
  // From now on, each second that passes is a WM_TIMER with `timerId` to `window`.
  virtual void Start(HWND window, UINT_PTR timerId) = 0;
  virtual void Stop(HWND window, UINT_PTR timerId) = 0;
};

// The system's one-second timer.
tDialogClock& SystemDialogClock();

} // namespace pt
