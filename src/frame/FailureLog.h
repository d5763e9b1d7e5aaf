#pragma once
// The log line of an internal failure that a handler turns into a result code (or, where a
// failure is to be ignored, drops): which message it was and what failed, so that a code
// the host saw can be traced. Called inside a catch block; never throws.
//   "<where> <code, 8 hex digits> -> FAIL Message:<the failure's text>"
#include <cstdint>
#include <string_view>

namespace pt {

void LogCaughtFailure(std::string_view where, uint32_t code) noexcept;

} // namespace pt
