#include "log/FailureLog.h"

#include <exception>

#include "log/Log.h"
#include "rtl/Format.h"

namespace pt {

std::string CaughtFailureText() {
  try {
    throw;
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "(no text)";
  }
}

void LogCaughtFailure(std::string_view context) noexcept {
  try {
    WriteLog(std::string(context) + " -> FAIL Message:" + CaughtFailureText());
  } catch (...) {
    // Out of memory for the line itself: nothing more can be said.
  }
}

void LogCaughtFailure(std::string_view where, uint32_t code) noexcept {
  try {
    LogCaughtFailure(std::string(where) + " " + IntToHex(code, 8));
  } catch (...) {
    // As above: the log is the last resort.
  }
}

} // namespace pt
