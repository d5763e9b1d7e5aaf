/*
 * Hands syslog messages to one collector over a non-blocking socket, with poll supplying the
 * waits. Send first makes sure there is a socket to write to, then pushes the bytes out against a
 * deadline taken from the injected clock. The address is looked up once, in the constructor, and
 * serves each later connection. A socket_ of -1 means no connection, and retryAt_ holds back new
 * attempts after a failed one.
 */
#include "SyslogSender.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace pt::logclient {
namespace {

// Rounds down to whole milliseconds and stops at 0, since poll takes a negative time-out as no
// limit. With 0.9 ms left the result is 0, and poll checks without waiting.
int MillisecondsUntil(tSyslogSender::tClock::time_point deadline, tSyslogSender::tClock::time_point now) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on the socket; false on time-out or error.
bool WaitFor(int socket, short events, int milliseconds) {
  pollfd entry{socket, events, 0};
  int ready;
  do {
    ready = ::poll(&entry, 1, milliseconds);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && (entry.revents & events) != 0;
}

} // namespace

tSyslogSender::tSyslogSender(const tSyslogEndpoint& endpoint, std::chrono::milliseconds timeout,
                             tClockFunction now)
    : transport_(endpoint.transport), timeout_(timeout), now_(std::move(now)) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = transport_ == tSyslogTransport::Tcp ? SOCK_STREAM : SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  // Only the first address found is kept. On failure addressLength_ stays 0, which is what
  // IsResolved tests.
  if (::getaddrinfo(endpoint.host.c_str(), endpoint.port.c_str(), &hints, &found) == 0 && found != nullptr) {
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
  // A failed datagram leaves the socket open, as the next one does not depend on it.
  if (transport_ == tSyslogTransport::Udp) {
    return SendAll(message, deadline) && !ReportedRefusal();
  }
  // The count is in bytes and excludes itself and the blank: "hello" goes out as "5 hello".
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
  if (socket_ >= 0 && transport_ == tSyslogTransport::Tcp && PeerHasClosed()) {
    Close();
  }
  if (socket_ >= 0) {
    return true;
  }
  if (!IsResolved() || now_() < retryAt_) {
    return false;
  }
  if (Connect()) {
    return true;
  }
  Close();
  // The clock is read again, so the delay runs from the end of the failed attempt, not from its
  // start.
  retryAt_ = now_() + kRetryDelay;
  return false;
}

bool tSyslogSender::Connect() {
  const int type = transport_ == tSyslogTransport::Tcp ? SOCK_STREAM : SOCK_DGRAM;
  socket_ = ::socket(address_.ss_family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket_ < 0) {
    return false;
  }
  const auto deadline = now_() + timeout_;
  if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address_), addressLength_) == 0) {
    return true;
  }
  if (errno != EINPROGRESS || !WaitFor(socket_, POLLOUT, MillisecondsUntil(deadline, now_()))) {
    return false;
  }
  int error = 0;
  socklen_t length = sizeof error;
  // The socket also turns writable when the attempt has failed, so SO_ERROR must tell the two
  // apart.
  return ::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// A collector does not talk back; anything readable on the connection (its end, a reset)
// means it is gone.
bool tSyslogSender::PeerHasClosed() const {
  pollfd entry{socket_, POLLIN | POLLRDHUP, 0};
  return ::poll(&entry, 1, 0) > 0 && entry.revents != 0;
}

bool tSyslogSender::SendAll(std::string_view bytes, tClock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (errno == EINTR) {
      continue;
    }
    // Only a full send buffer is waited out, and then just for what is left until the deadline.
    if ((errno != EAGAIN && errno != EWOULDBLOCK) ||
        !WaitFor(socket_, POLLOUT, MillisecondsUntil(deadline, now_()))) {
      return false;
    }
  }
  return true;
}

bool tSyslogSender::ReportedRefusal() const {
  int error = 0;
  socklen_t length = sizeof error;
  return ::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error != 0;
}

void tSyslogSender::Close() {
  if (socket_ >= 0) {
    ::close(socket_);
    socket_ = -1;
  }
}

} // namespace pt::logclient
