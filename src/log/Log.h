#pragma once

// The plug-in's diagnostic log: one log object from CreateLog to FreeLog.
// The rest of the plug-in only calls WriteLog.
//
// Where it goes: <host executable folder>/Logs/YYYY_MM_DD/HH_<module file name>.log,
// one line "HH:NN:SS.ZZZ <message>" each, Windows-1251. When the host
// executable's INI file (its path with ".ini") has a non-empty value for the
// module file name in section "Debug", lines go to LogClient.so first.
//
// Test hook: SetLogEnvironment / ScopedLogEnvironment replace the host
// executable path and the module file name that CreateLog uses, so a test
// keeps the Logs folder, the INI file and any LogClient.so in a temporary
// folder. The clock is the injectable one of rtl/DateTime.h.

#include <optional>
#include <string>
#include <string_view>

#include "log/UniLog.h"

namespace pt {

// Opens the log when none exists; on any failure there is no log.
void CreateLog();
// Closes the log, ignoring failures.
void FreeLog();
// Writes a time-stamped line (UTF-8). True when a log exists and its write
// did not fail with an exception; false otherwise. Never throws.
bool WriteLog(std::string_view utf8line);

// The live log, nullptr when there is none.
tUniLog* CurrentLog();

// File name (no folder) of the host executable and of this module, as set by
// the last CreateLog.
const std::string& ProgramName();
const std::string& ModuleName();

// What CreateLog takes from the running process.
struct LogEnvironment {
  std::string executablePath; // its folder holds Logs/ and LogClient.so, its .ini the setting
  std::string moduleName;     // file name of this module, e.g. "pt_Dorvan.so" or "pt_Dorvan.dll"
};

// The environment CreateLog uses: the override when one is set, else the process.
LogEnvironment CurrentLogEnvironment();

// Test hook: overrides the environment (std::nullopt restores the process's).
void SetLogEnvironment(std::optional<LogEnvironment> environment);

// Test hook: overrides the environment for a scope; frees the log at its start
// (so the next CreateLog uses the override) and at its end.
class ScopedLogEnvironment {
public:
  explicit ScopedLogEnvironment(LogEnvironment environment);
  ~ScopedLogEnvironment();
  ScopedLogEnvironment(const ScopedLogEnvironment&) = delete;
  ScopedLogEnvironment& operator=(const ScopedLogEnvironment&) = delete;
};

} // namespace pt
