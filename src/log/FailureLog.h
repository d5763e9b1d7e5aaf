#pragma once

// A failure caught where the plug-in goes on without it (an entry point, a look-up that falls
// back to a default) still leaves a trace: one log line with where it happened and its text.
// Both writers are called inside a catch block only and never throw.

#include <cstdint>
#include <string>
#include <string_view>

namespace pt {

// The text of the failure being handled; call it inside a catch block only.
std::string CaughtFailureText();

// "<context> -> FAIL Message:<text>".
void LogCaughtFailure(std::string_view context) noexcept;

// A message a handler turned into a result code, so that a code the host saw can be traced:
// "<where> <code, 8 hex digits> -> FAIL Message:<text>".
void LogCaughtFailure(std::string_view where, uint32_t code) noexcept;

} // namespace pt
