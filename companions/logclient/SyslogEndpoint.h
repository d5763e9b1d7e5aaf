#pragma once

// Where the log-server client sends: the connection text "udp://host:port" or
// "tcp://host:port" (scheme in any letter case, an IPv6 host in brackets).

#include <optional>
#include <string>
#include <string_view>

namespace pt::logclient {

enum class SyslogTransport { Udp, Tcp };

struct SyslogEndpoint {
    SyslogTransport transport = SyslogTransport::Udp;
    std::string host;
    std::string port; // decimal, 1..65535
};

// nullopt for a text that names no such endpoint.
std::optional<SyslogEndpoint> ParseSyslogEndpoint(std::string_view connection);

} // namespace pt::logclient
