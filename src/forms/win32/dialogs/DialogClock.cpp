#include "forms/win32/dialogs/DialogClock.h"

namespace pt {

namespace {

class tSystemDialogClock final : public tDialogClock {
public:
  void Start(HWND window, UINT_PTR timerId) override { SetTimer(window, timerId, 1000, nullptr); }
  void Stop(HWND window, UINT_PTR timerId) override { KillTimer(window, timerId); }
};

} // namespace

tDialogClock& SystemDialogClock() {
  static tSystemDialogClock clock;
  return clock;
}

} // namespace pt
