#pragma once
// The tariff records of the host's request service, one handler per request number.

#include <cstdint>

#include "core/protocol/Requests.h"

namespace pthost {

// The handler of a request number, or nullptr when it is not a tariff record.
RequestHandler TariffRequestHandler(int32_t number);

} // namespace pthost
