#pragma once

// A syslog collector on 127.0.0.1 for the tests, served by its own thread: UDP takes one
// message per datagram, TCP reads octet-counted frames ("LEN SP MSG") from every
// connection it accepts.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Network.h"
#include "SyslogEndpoint.h"

namespace pt::test {

class tLoopbackCollector {
public:
  // Port 0 takes a free one.
  explicit tLoopbackCollector(logclient::tSyslogTransport transport, uint16_t port = 0);
  ~tLoopbackCollector();
  tLoopbackCollector(const tLoopbackCollector&) = delete;
  tLoopbackCollector& operator=(const tLoopbackCollector&) = delete;

  uint16_t Port() const { return port_; }
  // The connection text that names this collector, e.g. "udp://127.0.0.1:40000".
  std::string Connection() const;

  // Every message received so far, once `count` have arrived or the limit has passed.
  std::vector<std::string> WaitForMessages(std::size_t count,
                                           std::chrono::milliseconds limit = std::chrono::seconds(5));
  // TCP: closes every connection accepted so far, as a restarted collector would.
  void DropConnections();
  int AcceptedConnections();

private:
  struct tConnection {
    logclient::tSocket socket;
    std::string pending;
  };

  void Wake(char command);
  void Serve();
  void ReadDatagram();
  void Accept();
  bool ReadStream(tConnection& connection);

  logclient::tSyslogTransport transport_;
  logclient::tSocket socket_ = logclient::kNoSocket;
  logclient::tSocket wake_ = logclient::kNoSocket;
  uint16_t port_ = 0;
  std::mutex lock_;
  std::condition_variable arrived_;
  std::vector<std::string> messages_;
  std::vector<tConnection> connections_;
  bool dropRequested_ = false;
  int accepted_ = 0;
  std::thread thread_;
};

// A socket bound to 127.0.0.1 and `port` (0: a free one), which lands in `boundPort`.
logclient::tSocket BoundLoopbackSocket(logclient::tSyslogTransport transport, uint16_t port,
                                       uint16_t& boundPort);

// A port on 127.0.0.1 where nothing listens (taken free and let go again).
uint16_t UnusedLoopbackPort(logclient::tSyslogTransport transport);

// The parts of an RFC 5424 message as the collector sees them.
struct tSyslogFields {
  std::string priorityAndVersion, timestamp, hostName, appName, procId, msgId, structuredData;
  std::string text; // without the byte-order mark
  bool hasByteOrderMark = false;
};
tSyslogFields ParseSyslog(const std::string& message);

} // namespace pt::test
