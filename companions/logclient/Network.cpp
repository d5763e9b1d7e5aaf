/*
 * Thin POSIX wrappers that reduce socket calls to results the caller can branch on. Descriptors
 * are opened non-blocking, so a connect or send that cannot finish returns at once, and the caller
 * waits for it with PollSockets.
 */
#include "Network.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace pt::logclient {

bool StartNetwork() { return true; }

tSocket OpenSocket(int family, int type) { return ::socket(family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

void CloseSocket(tSocket socket) {
  if (socket != kNoSocket) {
    ::close(socket);
  }
}

tConnectStart StartConnect(tSocket socket, const sockaddr* address, socklen_t length) {
  if (::connect(socket, address, length) == 0) {
    return tConnectStart::Connected;
  }
  return errno == EINPROGRESS ? tConnectStart::Pending : tConnectStart::Failed;
}

int PollSockets(pollfd* entries, std::size_t count, int milliseconds) {
  int ready;
  do {
    ready = ::poll(entries, count, milliseconds);
  } while (ready < 0 && errno == EINTR);
  return ready;
}

long SendSome(tSocket socket, std::string_view bytes) {
  for (;;) {
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, whose
    // default action ends the whole host process.
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent >= 0) {
      return static_cast<long>(sent);
    }
    if (errno == EINTR) {
      continue;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  }
}

bool PeerHasClosed(tSocket socket) {
  // The zero timeout only looks and never waits. poll reports POLLERR and POLLHUP unasked, so a
  // reset counts too.
  pollfd entry{socket, POLLIN | POLLRDHUP, 0};
  return ::poll(&entry, 1, 0) > 0 && entry.revents != 0;
}

int PendingError(tSocket socket) {
  int error = 0;
  socklen_t length = sizeof error;
  // Reading SO_ERROR also clears it, so an error is seen once.
  return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 ? error : -1;
}

std::string LocalHostName() {
  char name[256] = {};
  return ::gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

std::string ProcessIdText() { return std::to_string(::getpid()); }

} // namespace pt::logclient
