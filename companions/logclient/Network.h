#pragma once

// The few socket calls that differ between POSIX and Winsock, one implementation per system
// (Network.cpp, win32/Network.cpp). Sockets opened here never block and never raise SIGPIPE.

#include <cstdint>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#endif

namespace pt::logclient {

#ifdef _WIN32
using tSocket = SOCKET;
#else
using tSocket = int;
#endif
inline constexpr tSocket kNoSocket = static_cast<tSocket>(-1);

// Starts the system's socket layer once per process (Winsock); false when it cannot be used.
bool StartNetwork();

tSocket OpenSocket(int family, int type);
void CloseSocket(tSocket socket);

enum class tConnectStart { Connected, Pending, Failed };
tConnectStart StartConnect(tSocket socket, const sockaddr* address, socklen_t length);

// poll() over sockets; the result as poll gives it.
int PollSockets(pollfd* entries, std::size_t count, int milliseconds);
// Bytes handed over; 0 when the socket would block; -1 on failure.
long SendSome(tSocket socket, std::string_view bytes);
// A connection whose peer has closed or reset it (anything readable counts: a collector
// does not talk back).
bool PeerHasClosed(tSocket socket);
// The socket's pending error (SO_ERROR, positive); 0 when there is none; -1 when it cannot
// be asked.
int PendingError(tSocket socket);

std::string LocalHostName();
std::string ProcessIdText();

} // namespace pt::logclient
