// Winsock2: non-blocking sockets through ioctlsocket, WSAPoll, closesocket.
#include "Network.h"

#include <windows.h>

namespace pt::logclient {

bool StartNetwork() {
  // Once per process; never cleaned up, as other users of Winsock in the host may follow.
  static const bool started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

tSocket OpenSocket(int family, int type) {
  if (!StartNetwork()) {
    return kNoSocket;
  }
  const SOCKET s = ::socket(family, type, 0);
  u_long nonBlocking = 1;
  if (s != INVALID_SOCKET && ::ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
    ::closesocket(s);
    return kNoSocket;
  }
  // Not inherited by processes the host starts.
  if (s != INVALID_SOCKET) {
    SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
  }
  return s;
}

void CloseSocket(tSocket socket) {
  if (socket != kNoSocket) {
    ::closesocket(socket);
  }
}

tConnectStart StartConnect(tSocket socket, const sockaddr* address, socklen_t length) {
  if (::connect(socket, address, length) == 0) {
    return tConnectStart::Connected;
  }
  return WSAGetLastError() == WSAEWOULDBLOCK ? tConnectStart::Pending : tConnectStart::Failed;
}

int PollSockets(pollfd* entries, std::size_t count, int milliseconds) {
  return ::WSAPoll(entries, static_cast<ULONG>(count), milliseconds);
}

long SendSome(tSocket socket, std::string_view bytes) {
  // Winsock raises no signal on a closed connection; it answers an error.
  const int sent = ::send(socket, bytes.data(), static_cast<int>(bytes.size()), 0);
  if (sent != SOCKET_ERROR) {
    return sent;
  }
  return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

bool PeerHasClosed(tSocket socket) {
  pollfd entry{socket, POLLRDNORM, 0};
  return ::WSAPoll(&entry, 1, 0) > 0 && entry.revents != 0;
}

int PendingError(tSocket socket) {
  int error = 0;
  int length = sizeof error;
  return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) == 0 ? error : -1;
}

std::string LocalHostName() {
  char name[256] = {};
  return StartNetwork() && ::gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

std::string ProcessIdText() { return std::to_string(GetCurrentProcessId()); }

} // namespace pt::logclient
