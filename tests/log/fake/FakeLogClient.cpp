// A stand-in for the log-server client: records every call so that the log
// tests can see what reached it. Built once complete and once without
// DLL_Finalize (FAKE_LOGCLIENT_WITHOUT_FINALIZE).

#include <cstdint>
#include <string>

#include "log/LogClientApi.h"

namespace {

std::string gCalls;
double gLastTime = -1;
uint8_t gAccept = 1;

// Result byte of DLL_Initialize; not 0 or 1 so a test can tell it was stored.
constexpr uint8_t kInitializeResult = 7;

} // namespace

extern "C" {

PT_EXPORT uint8_t PT_CALL DLL_Initialize(const char* connection, int32_t number) {
  gCalls += "init|" + std::string(connection) + "|" + std::to_string(number) + "\n";
  return kInitializeResult;
}

#ifndef FAKE_LOGCLIENT_WITHOUT_FINALIZE
PT_EXPORT void PT_CALL DLL_Finalize(void) { gCalls += "finalize\n"; }
#endif

PT_EXPORT uint8_t PT_CALL DLL_MessageToLogServer(double time, const char* programName, const char* moduleName,
                                                 const char* subName, const char* message) {
  gLastTime = time;
  gCalls += "message|" + std::string(programName) + "|" + moduleName + "|" + subName + "|" + message + "\n";
  return gAccept;
}

// Test controls, not part of the client interface.
PT_EXPORT const char* FakeLogClient_Calls(void) { return gCalls.c_str(); }
PT_EXPORT double FakeLogClient_LastTime(void) { return gLastTime; }
PT_EXPORT void FakeLogClient_SetAccept(uint8_t accept) { gAccept = accept; }

} // extern "C"
