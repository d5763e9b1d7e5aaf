#include "log/FailureLog.h"

#include <exception>

#include "log/Log.h"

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

void LogCaughtFailure(std::string_view context) {
  try {
    WriteLog(std::string(context) + " -> FAIL Message:" + CaughtFailureText());
  } catch (...) {
    // Out of memory for the line itself: nothing more can be said.
  }
}

} // namespace pt
