// The settings a user edits by hand: an INI file (the host's, whose [Debug] section names the
// log server, or the plug-in's own) and the log-server connection text it holds. Any bytes
// read or are refused; a value written reads back as written, and an endpoint that is
// accepted names a host and a port the client can use.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SyslogEndpoint.h"
#include "rtl/IniFile.h"
#include "Require.h"

namespace {

using namespace pt;

bool PlainName(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
  });
}

void CheckEndpoint(const std::string& connection) {
  const auto endpoint = logclient::ParseSyslogEndpoint(connection);
  if (!endpoint) return;
  Require(!endpoint->host.empty(), "an accepted endpoint names a host");
  const std::string& port = endpoint->port;
  Require(!port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), [](char c) {
    return c >= '0' && c <= '9';
  }), "an accepted port is decimal");
  const long number = std::strtol(port.c_str(), nullptr, 10);
  Require(number >= 1 && number <= 65535, "an accepted port is 1..65535");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::string connection = data.ConsumeRandomLengthString(256);
  const std::string section = data.ConsumeRandomLengthString(32);
  const std::string key = data.ConsumeRandomLengthString(32);
  const std::string value = data.ConsumeRandomLengthString(64);
  const std::string ini = data.ConsumeRemainingBytesAsString();

  CheckEndpoint(connection);
  // The host's INI file as the log reads it, and the connection text found there.
  if (const auto named = IniValue(ini, "Debug", "pt_Dorvan.so")) CheckEndpoint(*named);
  (void)IniValue(ini, section, key);

  const std::string written = IniWithValue(ini, section, key, value);
  if (PlainName(section) && PlainName(key) && PlainName(value))
    Require(IniValue(written, section, key) == value, "a value written reads back");
  return 0;
}
