/*
 * Delivers formatted messages to one collector over UDP or TCP, resolving its address once at
 * construction. Send opens the socket on demand through EnsureConnected, pushes the bytes out in
 * SendAll and closes the socket on failure, so the next line starts on a new one. After a failed
 * connection attempt, retryAt_ makes further lines fail at once until the delay has passed.
 */
#include "SyslogSender.h"

#include <cstring>
#include <string>

namespace pt::logclient {
namespace {

int MillisecondsUntil(tSyslogSender::tClock::time_point deadline, tSyslogSender::tClock::time_point now) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
  // Never negative, because poll takes a negative timeout as waiting without end.
  return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on the socket; false on time-out or error.
bool WaitFor(tSocket socket, short events, int milliseconds) {
  pollfd entry{socket, events, 0};
  return PollSockets(&entry, 1, milliseconds) > 0 && (entry.revents & events) != 0;
}

} // namespace

tSyslogSender::tSyslogSender(const tSyslogEndpoint& endpoint, std::chrono::milliseconds timeout,
                             tClockFunction now)
    : transport_(endpoint.transport), timeout_(timeout), now_(std::move(now)) {
  addrinfo hints{};
  if (!StartNetwork()) {
    return;
  }
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = transport_ == tSyslogTransport::Tcp ? SOCK_STREAM : SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(endpoint.host.c_str(), endpoint.port.c_str(), &hints, &found) == 0 && found != nullptr) {
    // Only the first address found is kept; later connections reuse it without another look-up.
    std::memcpy(&address_, found->ai_addr, found->ai_addrlen);
    addressLength_ = found->ai_addrlen;
  }
  if (found != nullptr) {
    ::freeaddrinfo(found);
  }
}

tSyslogSender::~tSyslogSender() { Close(); }

bool tSyslogSender::Send(std::string_view message) {
  if (!EnsureConnected()) {
    return false;
  }
  const auto deadline = now_() + timeout_;
  if (transport_ == tSyslogTransport::Udp) {
    if (SendAll(message, deadline) && !ReportedRefusal()) {
      return true;
    }
    // The next line goes out on a fresh socket: Winsock under Wine keeps reporting a refusal
    // once seen, also after the collector is back.
    Close();
    return false;
  }
  // The length prefix marks where each message ends in the TCP stream: "hello" goes out as "5
  // hello".
  std::string frame = std::to_string(message.size()) + ' ';
  frame.append(message);
  if (SendAll(frame, deadline)) {
    return true;
  }
  // A frame cut in the middle would garble the stream: start a new connection.
  Close();
  return false;
}

bool tSyslogSender::EnsureConnected() {
  // Checked before sending, since the kernel may still accept bytes for a connection the peer has
  // closed, and the line would be lost while counting as sent.
  if (socket_ != kNoSocket && transport_ == tSyslogTransport::Tcp && PeerHasClosed()) {
    Close();
  }
  if (socket_ != kNoSocket) {
    return true;
  }
  if (!IsResolved() || now_() < retryAt_) {
    return false;
  }
  if (Connect()) {
    return true;
  }
  Close();
  retryAt_ = now_() + kRetryDelay;
  return false;
}

bool tSyslogSender::Connect() {
  const int type = transport_ == tSyslogTransport::Tcp ? SOCK_STREAM : SOCK_DGRAM;
  socket_ = OpenSocket(address_.ss_family, type);
  if (socket_ == kNoSocket) {
    return false;
  }
  const auto deadline = now_() + timeout_;
  switch (StartConnect(socket_, reinterpret_cast<const sockaddr*>(&address_), addressLength_)) {
  case tConnectStart::Connected:
    return true;
  case tConnectStart::Failed:
    return false;
  case tConnectStart::Pending:
    break;
  }
  // Writable only means that the attempt has ended; the pending error tells whether it succeeded.
  return WaitFor(socket_, POLLOUT, MillisecondsUntil(deadline, now_())) && PendingError(socket_) == 0;
}

bool tSyslogSender::PeerHasClosed() const { return logclient::PeerHasClosed(socket_); }

bool tSyslogSender::SendAll(std::string_view bytes, tClock::time_point deadline) {
  while (!bytes.empty()) {
    const long sent = SendSome(socket_, bytes);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    // Here sent is 0 (the socket would block) or negative. A full buffer is waited on until the
    // shared deadline, so partial sends do not restart the time allowed.
    if (sent < 0 || !WaitFor(socket_, POLLOUT, MillisecondsUntil(deadline, now_()))) {
      return false;
    }
  }
  return true;
}

// A failed query (-1) does not count as a refusal.
bool tSyslogSender::ReportedRefusal() const { return PendingError(socket_) > 0; }

void tSyslogSender::Close() {
  CloseSocket(socket_);
  // Marks the socket as gone, which makes a repeated Close harmless and has EnsureConnected open a
  // new one.
  socket_ = kNoSocket;
}

} // namespace pt::logclient
