/*
 * Holds the module's single log and the names it was built from. CreateLog builds it from the
 * current environment, which is the override if one is set; WriteLog passes lines to it until
 * FreeLog drops it. Exceptions from building and writing are caught here, so a failure shows only
 * as a missing log or a false result.
 */
#include "log/Log.h"

#include <memory>
#include <utility>

#include "platform/Paths.h"
#include "rtl/IniFile.h"

namespace pt {

namespace {

std::unique_ptr<tUniLog> gLog;
std::string gProgramName;
std::string gModuleName;
std::optional<LogEnvironment> gEnvironmentOverride;

constexpr std::string_view kDebugSection = "Debug";

// The log-server connection named for this module in the host's INI file.
std::string ReadConnection(const std::string& executablePath, const std::string& moduleName) {
  if (executablePath.empty()) {
    return {};
  }
  // For C:\Host\app.exe this reads C:\Host\app.ini, with the module's file name as the key.
  return IniFile(ChangeFileExt(executablePath, ".ini")).ReadString(kDebugSection, moduleName, "");
}

} // namespace

LogEnvironment CurrentLogEnvironment() {
  if (gEnvironmentOverride) {
    return *gEnvironmentOverride;
  }
  return {ExecutablePath(), ExtractFileName(OwnModulePath())};
}

void SetLogEnvironment(std::optional<LogEnvironment> environment) {
  gEnvironmentOverride = std::move(environment);
}

void CreateLog() {
  // An existing log is kept, so a changed environment takes effect only after FreeLog.
  if (gLog) {
    return;
  }
  try {
    const LogEnvironment environment = CurrentLogEnvironment();
    gProgramName = ExtractFileName(environment.executablePath);
    gModuleName = environment.moduleName;
    if (gModuleName.empty()) {
      return;
    }
    const std::string folder = ExtractFilePath(environment.executablePath);
    gLog = std::make_unique<tUniLog>(MakeLogFilePattern(folder, gModuleName),
                                     ReadConnection(environment.executablePath, gModuleName), folder,
                                     gProgramName, gModuleName);
  } catch (...) {
    gLog.reset();
  }
}

void FreeLog() {
  try {
    // gLog is already null while the log is destroyed, so a WriteLog call during that finds none.
    std::exchange(gLog, nullptr).reset();
  } catch (...) {
  }
}

bool WriteLog(std::string_view utf8line) {
  if (!gLog) {
    return false;
  }
  try {
    gLog->Write(utf8line);
    // Reached whenever Write does not throw; nothing it returns is looked at.
    return true;
  } catch (...) {
    return false;
  }
}

tUniLog* CurrentLog() { return gLog.get(); }

const std::string& ProgramName() { return gProgramName; }

const std::string& ModuleName() { return gModuleName; }

ScopedLogEnvironment::ScopedLogEnvironment(LogEnvironment environment) {
  FreeLog();
  SetLogEnvironment(std::move(environment));
}

// Clears the override instead of restoring an earlier one, so an outer scope's environment does
// not come back.
ScopedLogEnvironment::~ScopedLogEnvironment() {
  FreeLog();
  SetLogEnvironment(std::nullopt);
}

} // namespace pt
