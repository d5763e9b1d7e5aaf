#pragma once

// The functions a log-server client library exports. Texts are
// zero-terminated Windows-1251; time is a date-time (days since 30 Dec 1899),
// 0 for lines without a time stamp.

#include <pt/plugin_api.h>
#include <stdint.h>

extern "C" {
typedef uint8_t(PT_CALL* tDLL_Initialize)(const char* connection, int32_t timeout);
typedef void(PT_CALL* tDLL_Finalize)(void);
typedef uint8_t(PT_CALL* tDLL_MessageToLogServer)(double time, const char* programName,
                                                  const char* moduleName, const char* subName,
                                                  const char* message);
}

namespace pt {

// File name of the client library ("LogClient.dll" on Windows); loaded by this bare name
// first, then from the host executable's folder.
inline constexpr const char* LogClientLibraryName = "LogClient" PT_LIBRARY_SUFFIX;
// The number handed to DLL_Initialize with the connection text.
inline constexpr int32_t LogClientInitArgument = 500;

} // namespace pt
