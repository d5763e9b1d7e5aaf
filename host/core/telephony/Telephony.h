#pragma once
// Simulated telephony: operator sessions, calls A and B with their channels and states,
// and the connection between them. Handles are small numbers given out in order, so
// that two runs name every object alike.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/VirtualClock.h"

namespace pthost {

// Call states as the module reads them: 11 and 12 have no channel any more.
enum CallState : int32_t {
  kCallIdle = 0,
  kCallDialling = 1,
  kCallRinging = 2,
  kCallAnswered = 3,
  kCallReleased = 11,
  kCallDropped = 12,
};

// The module compares the connection state with 1: the two calls are talking.
enum ConnectionState : int32_t {
  kConnectionNone = 0,
  kConnectionTalking = 1,
  kConnectionBroken = 3,
};

constexpr size_t kDialAddressSize = 401;

// A number the switch dials and the tariffs price: digits only, at least one. (The blank's
// phone fields may hold letters; such a number reaches no line.)
bool IsDialable(std::string_view number);

struct Call {
  uint32_t handle = 0;
  char letter = ' ';
  int32_t channel = -1;
  std::string channelKind; // "СЛМ" local line, "МГЛ" long-distance trunk
  std::string direction;   // "исход" outgoing, "вход" incoming
  std::string number;      // the digits dialled (or the caller's number when incoming)
  bool incoming = false;
  int32_t state = kCallIdle;
  uint8_t talkState = 0; // 2 = in talk
  std::optional<std::array<uint8_t, kDialAddressSize>> dialAddress;
  int32_t timer = -1;
  int32_t finalState = 0;
  bool autoDial = false;
  DateTime time = 0;
  uint32_t blank = 0; // the host handle of the blank it is attached to
};

struct Connection {
  uint32_t handle = 0;
  int32_t state = kConnectionNone;
  bool nearLimit = false;
};

struct Session {
  uint32_t handle = 0;
  int32_t operatorId = 0;
  int locks = 0;
  uint32_t call = 0;     // the call the session holds
  uint32_t selected = 0; // the call the operator selected in the call panel
};

class Telephony {
public:
  Session& OpenSession(int32_t operatorId);
  Call& NewCall(char letter, std::string number, bool incoming, DateTime at);
  Connection& Connect();

  Call* FindCall(uint32_t handle);
  Call* FindCallByChannel(int32_t channel);
  Session* FindSession(uint32_t handle);
  Connection* FindConnection(uint32_t handle);
  void ForgetCall(uint32_t handle) { calls_.erase(handle); }
  // Every handle given out so far (calls, connections, then sessions), gone ones included:
  // the module may hold a proxy for each until the host releases it.
  [[nodiscard]] std::vector<uint32_t> HandedOut() const;

private:
  std::map<uint32_t, Call> calls_;
  std::map<uint32_t, Session> sessions_;
  std::map<uint32_t, Connection> connections_;
  static constexpr uint32_t kFirstCall = 0x201;
  static constexpr uint32_t kFirstSession = 0x101;
  static constexpr uint32_t kFirstConnection = 0x301;
  uint32_t nextCall_ = kFirstCall;
  uint32_t nextSession_ = kFirstSession;
  uint32_t nextConnection_ = kFirstConnection;
  int32_t nextChannel_ = 1;
};

} // namespace pthost
