// LogClient.so: the log-server client the plug-in's log loads when its host's INI file
// names a connection. Each line goes to a syslog collector as an RFC 5424 message; a line
// that cannot be sent answers 0, and the plug-in writes it to its file instead.
//
// DLL_Initialize(connection, timeout): the connection text "udp://host:port" or
// "tcp://host:port"; the number is the longest time in milliseconds one line may take to
// send (a value below 1 takes 500). Answers 1 when the collector's address is known, 0
// otherwise (every line is then refused). Texts arrive in Windows-1251.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "Network.h"
#include "SyslogEndpoint.h"
#include "SyslogMessage.h"
#include "SyslogSender.h"
#include "log/LogClientApi.h"
#include "rtl/Codec.h"

namespace {

using namespace pt::logclient;

constexpr int32_t kDefaultTimeoutMs = 500;

struct tClient {
  std::unique_ptr<tSyslogSender> sender;
  std::string hostName;
  std::string procId;
};

// The plug-in calls from its GUI thread, but nothing stops a host from logging elsewhere.
std::mutex gLock;
std::unique_ptr<tClient> gClient;

std::string Text(const char* ansi) { return ansi != nullptr ? pt::FromAnsi(ansi) : std::string(); }

} // namespace

extern "C" {

PT_EXPORT uint8_t PT_CALL DLL_Initialize(const char* connection, int32_t timeout) {
  try {
    const std::lock_guard lock(gLock);
    gClient.reset();
    const auto endpoint = ParseSyslogEndpoint(Text(connection));
    if (!endpoint) {
      return 0;
    }
    auto client = std::make_unique<tClient>();
    client->sender = std::make_unique<tSyslogSender>(
        *endpoint, std::chrono::milliseconds(timeout > 0 ? timeout : kDefaultTimeoutMs));
    client->hostName = LocalHostName();
    client->procId = ProcessIdText();
    const bool resolved = client->sender->IsResolved();
    gClient = std::move(client);
    return resolved ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

PT_EXPORT void PT_CALL DLL_Finalize(void) {
  try {
    const std::lock_guard lock(gLock);
    gClient.reset();
  } catch (...) {
  }
}

PT_EXPORT uint8_t PT_CALL DLL_MessageToLogServer(double time, const char* programName, const char* moduleName,
                                                 const char* subName, const char* message) {
  try {
    const std::lock_guard lock(gLock);
    if (!gClient) {
      return 0;
    }
    tSyslogMessage record;
    record.time = time;
    record.utcOffsetMinutes = LocalUtcOffsetMinutes(time);
    record.hostName = gClient->hostName;
    record.appName = Text(moduleName);
    record.procId = gClient->procId;
    record.msgId = Text(subName);
    record.software = Text(programName);
    record.text = Text(message);
    return gClient->sender->Send(FormatSyslogMessage(record)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

} // extern "C"

// The exports must match what the plug-in's log looks up.
static_assert(std::is_same_v<decltype(&DLL_Initialize), tDLL_Initialize>);
static_assert(std::is_same_v<decltype(&DLL_Finalize), tDLL_Finalize>);
static_assert(std::is_same_v<decltype(&DLL_MessageToLogServer), tDLL_MessageToLogServer>);
