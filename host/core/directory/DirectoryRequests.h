#pragma once
// The directory records of the host's request service, one handler per request number.

#include <cstdint>

#include "core/protocol/Requests.h"

namespace pthost {

// The handler of a request number, or nullptr when it is not a directory record.
RequestHandler DirectoryRequestHandler(int32_t number);

} // namespace pthost
