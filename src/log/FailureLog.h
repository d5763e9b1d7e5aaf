#pragma once

// A failure caught where the plug-in goes on without it (an entry point, a look-up that falls
// back to a default) still leaves a trace: one log line with where it happened and its text.

#include <string>
#include <string_view>

namespace pt {

// The text of the failure being handled; call it inside a catch block only.
std::string CaughtFailureText();

// Writes "<context> -> FAIL Message:<text>" for the failure being handled; call it inside a
// catch block only. Never throws.
void LogCaughtFailure(std::string_view context);

} // namespace pt
