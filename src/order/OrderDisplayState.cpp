/*
 * Helpers for the order form that put a blank's last error back after display checks and decide
 * which typed duration or time may be stored.
 */
#include "order/OrderDisplayState.h"

#include <algorithm>

#include "order/CustomMTF5.h"

namespace pt {

tDisplayCheckScope::tDisplayCheckScope(tRMTBlank& blank) : blank_(blank), kept_(blank.LastError()) {}

tDisplayCheckScope::~tDisplayCheckScope() { blank_.SetLastError(std::move(kept_)); }

std::optional<int32_t> StorableOrderDuration(tCustomMTF5& blank, int32_t typed) {
  const int32_t talk = blank.GetTalkDuration();
  // With a talk of 60, a typed 59 gives none and 60 passes.
  if (typed >= talk || (talk == 0 && typed == -1)) {
    return typed;
  }
  return std::nullopt;
}

TDateTime StorableProcTime(tCustomMTF5& blank, TDateTime typed) {
  return std::max(typed, blank.GetOrderTime());
}

bool DuplicateArchivesCurrent(tCustomMTF5& blank) { return blank.GetCurrentSum() > 0; }

} // namespace pt
