#pragma once

#include "tariff/BlankTarService.h"

namespace pt {

// A tariff service counts the talk once it was started, final update or not.
inline bool IsRunning(const tBlankTarService* service) {
  return service != nullptr && (service->State() == kServiceStarted || service->State() == kServiceFinal);
}

} // namespace pt
