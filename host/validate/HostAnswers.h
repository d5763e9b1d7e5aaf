#pragma once
// Hosts that answer every outbound message alike, whatever it asks.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "ModuleSession.h"

namespace pthost::validate {

// Serves every message (returns 1, result code 0) with each payload byte, from offset 9 to
// the block's size, set to byte(offset). A block below the header is left alone.
tHostServe FillingHost(std::function<uint8_t(std::size_t)> byte);

// Serves every message with a zero payload: the same answer every time, so that what the
// module saves does not depend on when it asked.
tHostServe SteadyHost();

} // namespace pthost::validate
