#pragma once

// Where the log-server client sends: the connection text "udp://host:port" or
// "tcp://host:port" (scheme in any letter case, an IPv6 host in brackets).

#include <optional>
#include <string>
#include <string_view>

namespace pt::logclient {

enum class tSyslogTransport { Udp, Tcp };

struct tSyslogEndpoint {
  tSyslogTransport transport = tSyslogTransport::Udp;
  std::string host;
  std::string port; // decimal, 1..65535
};

// nullopt for a text that names no such endpoint.
std::optional<tSyslogEndpoint> ParseSyslogEndpoint(std::string_view connection);

} // namespace pt::logclient
