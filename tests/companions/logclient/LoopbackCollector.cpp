#include "LoopbackCollector.h"

#include <algorithm>
#include <stdexcept>

#include "Network.h"

namespace pt::test {
namespace {

using logclient::CloseSocket;
using logclient::kNoSocket;
using logclient::tSocket;
using logclient::tSyslogTransport;

sockaddr_in LoopbackAddress(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

// A datagram socket that sends to itself: what wakes the serving thread (a pipe would do on
// POSIX, but Winsock polls sockets only).
tSocket WakeSocket() {
  uint16_t port = 0;
  const tSocket s = BoundLoopbackSocket(tSyslogTransport::Udp, 0, port);
  const sockaddr_in self = LoopbackAddress(port);
  // Connecting the socket to its own address lets Wake use plain send, and the byte then arrives
  // on this same socket.
  if (::connect(s, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0) {
    CloseSocket(s);
    throw std::runtime_error("cannot connect the wake socket");
  }
  return s;
}

} // namespace

// Port 0 lets the system pick a free port; boundPort receives the real number either way. The
// caller owns the returned socket, and a failure throws instead of returning kNoSocket.
tSocket BoundLoopbackSocket(tSyslogTransport transport, uint16_t port, uint16_t& boundPort) {
  const tSocket s =
      logclient::OpenSocket(AF_INET, transport == tSyslogTransport::Tcp ? SOCK_STREAM : SOCK_DGRAM);
  const int on = 1;
  ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
  sockaddr_in address = LoopbackAddress(port);
  socklen_t length = sizeof address;
  // getsockname overwrites address with what was really bound, which is how a port picked by the
  // system becomes known.
  if (s == kNoSocket || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    CloseSocket(s);
    throw std::runtime_error("cannot bind a loopback socket");
  }
  boundPort = ntohs(address.sin_port);
  return s;
}

tLoopbackCollector::tLoopbackCollector(tSyslogTransport transport, uint16_t port) : transport_(transport) {
  socket_ = BoundLoopbackSocket(transport, port, port_);
  if (transport == tSyslogTransport::Tcp) {
    ::listen(socket_, 8);
  }
  wake_ = WakeSocket();
  // Started last, because Serve uses both sockets as soon as it runs.
  thread_ = std::thread([this] { Serve(); });
}

tLoopbackCollector::~tLoopbackCollector() {
  // The thread must have ended before anything is closed, since it polls these sockets and changes
  // connections_ without a lock.
  Wake('s');
  thread_.join();
  for (const tConnection& connection : connections_) {
    CloseSocket(connection.socket);
  }
  CloseSocket(socket_);
  CloseSocket(wake_);
}

void tLoopbackCollector::Wake(char command) { (void)::send(wake_, &command, 1, 0); }

std::string tLoopbackCollector::Connection() const {
  return std::string(transport_ == tSyslogTransport::Tcp ? "tcp" : "udp") +
         "://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> tLoopbackCollector::WaitForMessages(std::size_t count,
                                                             std::chrono::milliseconds limit) {
  std::unique_lock lock(lock_);
  // On a timeout the messages so far are returned, so callers must check the size; there may also
  // be more than count.
  arrived_.wait_for(lock, limit, [&] { return messages_.size() >= count; });
  return messages_;
}

void tLoopbackCollector::DropConnections() {
  {
    const std::lock_guard lock(lock_);
    // Set before the wake byte is sent; otherwise the thread could clear the flag first and the
    // wait below would run to its limit.
    dropRequested_ = true;
  }
  Wake('d');
  std::unique_lock lock(lock_);
  arrived_.wait_for(lock, std::chrono::seconds(5), [&] { return !dropRequested_; });
}

int tLoopbackCollector::AcceptedConnections() {
  const std::lock_guard lock(lock_);
  return accepted_;
}

void tLoopbackCollector::Serve() {
  for (;;) {
    // Rebuilt on every pass: entries 0 and 1 are fixed, and entry i from 2 on belongs to
    // connections_[i - 2].
    std::vector<pollfd> watched{{wake_, POLLIN, 0}, {socket_, POLLIN, 0}};
    for (const tConnection& connection : connections_) {
      watched.push_back({connection.socket, POLLIN, 0});
    }
    if (logclient::PollSockets(watched.data(), watched.size(), -1) < 0) {
      continue;
    }
    if (watched[0].revents != 0) {
      char command = 0;
      (void)::recv(wake_, &command, 1, 0);
      if (command == 's') {
        return;
      }
      const std::lock_guard lock(lock_);
      for (const tConnection& connection : connections_) {
        CloseSocket(connection.socket);
      }
      connections_.clear();
      dropRequested_ = false;
      arrived_.notify_all();
      // The connections are gone, so the rest of watched no longer matches connections_ and a new
      // pass has to begin.
      continue;
    }
    if (watched[1].revents != 0) {
      // Accept appends to the end of connections_, so the i - 2 pairing below still holds for the
      // entries already polled.
      transport_ == tSyslogTransport::Tcp ? Accept() : ReadDatagram();
    }
    for (std::size_t i = 2; i < watched.size(); ++i) {
      if (watched[i].revents != 0 && !ReadStream(connections_[i - 2])) {
        CloseSocket(connections_[i - 2].socket);
        // Only marked here and erased after the loop, because erasing now would shift the later
        // indexes.
        connections_[i - 2].socket = kNoSocket;
      }
    }
    std::erase_if(connections_, [](const tConnection& c) { return c.socket == kNoSocket; });
  }
}

void tLoopbackCollector::ReadDatagram() {
  // Larger than any UDP payload over IPv4, so a datagram is never cut short.
  std::string datagram(65536, '\0');
  const auto size = ::recv(socket_, datagram.data(), static_cast<int>(datagram.size()), 0);
  if (size >= 0) {
    datagram.resize(static_cast<std::size_t>(size));
    const std::lock_guard lock(lock_);
    messages_.push_back(std::move(datagram));
    arrived_.notify_all();
  }
}

void tLoopbackCollector::Accept() {
  const tSocket connection = ::accept(socket_, nullptr, nullptr);
  if (connection != kNoSocket) {
    connections_.push_back({connection, {}});
    const std::lock_guard lock(lock_);
    ++accepted_;
  }
}

// Reads what arrived and takes every complete frame; false when the sender has closed.
bool tLoopbackCollector::ReadStream(tConnection& connection) {
  char buffer[65536];
  const auto size = ::recv(connection.socket, buffer, static_cast<int>(sizeof buffer), 0);
  if (size <= 0) {
    return false;
  }
  // TCP keeps no message borders, so a read may end inside a frame; the remainder stays in pending
  // for the next read.
  connection.pending.append(buffer, static_cast<std::size_t>(size));
  const std::lock_guard lock(lock_);
  for (;;) {
    const std::size_t blank = connection.pending.find(' ');
    if (blank == std::string::npos) {
      break;
    }
    const std::size_t length = std::stoul(connection.pending.substr(0, blank));
    // Each frame is a decimal length, a blank and that many bytes. With "5 hello3 ab" pending,
    // blank is 1 and 7 bytes are needed, so "hello" is taken; "3 ab" has 4 of its 5 bytes and
    // waits.
    if (connection.pending.size() < blank + 1 + length) {
      break;
    }
    messages_.push_back(connection.pending.substr(blank + 1, length));
    connection.pending.erase(0, blank + 1 + length);
  }
  arrived_.notify_all();
  return true;
}

// Binds port 0 to learn a free number and closes the socket at once, so the port has no listener
// when the caller gets it.
uint16_t UnusedLoopbackPort(tSyslogTransport transport) {
  uint16_t port = 0;
  CloseSocket(BoundLoopbackSocket(transport, 0, port));
  return port;
}

tSyslogFields ParseSyslog(const std::string& message) {
  tSyslogFields fields;
  std::size_t at = 0;
  // Takes the text up to the next blank and steps over it. At the end of the message it yields
  // empty strings, so a short message leaves the later fields empty.
  auto token = [&] {
    const std::size_t end = std::min(message.find(' ', at), message.size());
    std::string value = message.substr(at, end - at);
    at = std::min(end + 1, message.size());
    return value;
  };
  fields.priorityAndVersion = token();
  fields.timestamp = token();
  fields.hostName = token();
  fields.appName = token();
  fields.procId = token();
  fields.msgId = token();
  if (message.compare(at, 1, "[") == 0) {
    std::size_t end = at;
    while (end < message.size() && message[end] != ']') {
      // A backslash escapes the next character, so both are skipped and an escaped bracket does
      // not end the element.
      end += message[end] == '\\' ? 2 : 1;
    }
    fields.structuredData = message.substr(at, end + 1 - at);
    at = std::min(end + 2, message.size());
  } else {
    fields.structuredData = token();
  }
  fields.text = message.substr(at);
  // The mark is noted and then removed, so that text compares equal to the plain UTF-8 line.
  fields.hasByteOrderMark = fields.text.starts_with("\xEF\xBB\xBF");
  if (fields.hasByteOrderMark) {
    fields.text.erase(0, 3);
  }
  return fields;
}

} // namespace pt::test
