/*
 * Checks ParseSyslogEndpoint from both sides: a table of texts with the transport, host and port
 * they must give, and a list of texts that must give no endpoint.
 */
#include <gtest/gtest.h>

#include "SyslogEndpoint.h"

namespace pt::logclient {
namespace {

TEST(tSyslogEndpoint, ReadsTransportHostAndPort) {
  struct tCase {
    const char* text;
    tSyslogTransport transport;
    const char* host;
    const char* port;
  };
  // The third row covers three rules at once: surrounding blanks are dropped, the scheme ignores
  // case, and an IPv6 host loses its brackets.
  const tCase cases[] = {
      {"udp://127.0.0.1:5514", tSyslogTransport::Udp, "127.0.0.1", "5514"},
      {"tcp://logs.example:601", tSyslogTransport::Tcp, "logs.example", "601"},
      {"  TCP://[::1]:65535 ", tSyslogTransport::Tcp, "::1", "65535"},
      {"Udp://host:1", tSyslogTransport::Udp, "host", "1"},
  };
  for (const tCase& c : cases) {
    const auto endpoint = ParseSyslogEndpoint(c.text);
    ASSERT_TRUE(endpoint) << c.text;
    EXPECT_EQ(endpoint->transport, c.transport) << c.text;
    EXPECT_EQ(endpoint->host, c.host) << c.text;
    EXPECT_EQ(endpoint->port, c.port) << c.text;
  }
}

TEST(tSyslogEndpoint, RefusesTextsThatNameNoCollector) {
  // Ports 0 and 65536 lie just outside the range whose ends, 1 and 65535, the table above accepts.
  for (const char* text :
       {"", "127.0.0.1:5514", "http://host:80", "udp://host", "udp://:5514", "udp://host:", "udp://host:0",
        "udp://host:65536", "udp://host:55x", "udp://host:5514/path", "udp://ho st:5514", "tcp://::1:5514",
        "tcp://[::1:5514", "tcp://[::1]5514", "udp://host:-1", "udp://host:123456"}) {
    EXPECT_FALSE(ParseSyslogEndpoint(text)) << text;
  }
}

} // namespace
} // namespace pt::logclient
