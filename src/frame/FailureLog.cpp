#include "frame/FailureLog.h"

#include <exception>
#include <string>

#include "log/Log.h"
#include "rtl/Format.h"

namespace pt {

namespace {

// The text of the failure being handled.
std::string CaughtText() {
  try {
    throw;
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown failure";
  }
}

} // namespace

void LogCaughtFailure(std::string_view where, uint32_t code) noexcept {
  try {
    WriteLog(std::string(where) + " " + IntToHex(code, 8) + " -> FAIL Message:" + CaughtText());
  } catch (...) {
    // The log is the last resort; a failure to write it is not the caller's.
  }
}

} // namespace pt
