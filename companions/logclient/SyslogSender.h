#pragma once

// Sends syslog messages to one collector. UDP: one datagram per message. TCP: octet-counted
// frames ("LEN SP MSG", RFC 6587) on a connection opened on first use and reopened when
// the collector has closed it.
//
// Sending never waits longer than the time-out. A message that could not be handed over
// completely is refused (false). After a failed connection attempt the sender refuses at
// once until the retry delay has passed, so an unreachable collector costs the caller one
// time-out per delay, not one per line. On UDP a refusal is seen only when the network
// reports it (on the local machine: at once, a collector that is down).

#include <chrono>
#include <functional>
#include <string_view>

#include "Network.h"
#include "SyslogEndpoint.h"

namespace pt::logclient {

class tSyslogSender {
public:
  using tClock = std::chrono::steady_clock;
  using tClockFunction = std::function<tClock::time_point()>;

  static constexpr std::chrono::milliseconds kRetryDelay{2000};

  // Resolves the endpoint's address now (the only lookup); IsResolved tells whether
  // that worked. `now` replaces the steady clock in tests.
  tSyslogSender(const tSyslogEndpoint& endpoint, std::chrono::milliseconds timeout,
                tClockFunction now = tClock::now);
  ~tSyslogSender();
  tSyslogSender(const tSyslogSender&) = delete;
  tSyslogSender& operator=(const tSyslogSender&) = delete;

  bool IsResolved() const { return addressLength_ != 0; }

  // True when the whole message was handed to the network.
  bool Send(std::string_view message);

private:
  bool EnsureConnected();
  bool Connect();
  bool PeerHasClosed() const;
  bool SendAll(std::string_view bytes, tClock::time_point deadline);
  bool ReportedRefusal() const;
  void Close();

  tSyslogTransport transport_;
  std::chrono::milliseconds timeout_;
  tClockFunction now_;
  sockaddr_storage address_{};
  socklen_t addressLength_ = 0;
  tSocket socket_ = kNoSocket;
  tClock::time_point retryAt_{};
};

} // namespace pt::logclient
