/*
 * Operator sessions, calls and connections live here in maps keyed by handle, and callers work on
 * the stored records through references and pointers. Creating a record takes the next number of
 * its kind and moves that counter on, so a forgotten call's handle is not given out again. Lookups
 * yield nullptr for an unknown handle. Since std::map does not move its entries, a record's
 * address holds until that record is erased.
 */
#include "core/telephony/Telephony.h"

#include <algorithm>

namespace pthost {

// std::all_of is true for an empty range, so the empty number has to be refused separately.
bool IsDialable(std::string_view number) {
  return !number.empty() &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Session& Telephony::OpenSession(int32_t operatorId) {
  Session& session = sessions_[nextSession_];
  session.handle = nextSession_++;
  session.operatorId = operatorId;
  return session;
}

Call& Telephony::NewCall(char letter, std::string number, bool incoming, DateTime at) {
  Call& call = calls_[nextCall_];
  call.handle = nextCall_++;
  call.letter = letter;
  // Calls A and B draw from one channel counter, which starts at 1 and does not go back.
  call.channel = nextChannel_++;
  // The caller sits on a local line; the called party is reached over a trunk.
  call.channelKind = letter == 'A' ? "СЛМ" : "МГЛ";
  call.direction = incoming ? "вход" : "исход";
  call.number = std::move(number);
  call.incoming = incoming;
  call.state = incoming ? kCallRinging : kCallDialling;
  call.time = at;
  return call;
}

Connection& Telephony::Connect() {
  Connection& connection = connections_[nextConnection_];
  connection.handle = nextConnection_++;
  connection.state = kConnectionTalking;
  return connection;
}

Call* Telephony::FindCall(uint32_t handle) {
  const auto it = calls_.find(handle);
  return it == calls_.end() ? nullptr : &it->second;
}

Call* Telephony::FindCallByChannel(int32_t channel) {
  // The map is keyed by handle, so a channel is found by scanning; if two calls carried the same
  // channel, the lower handle would win.
  for (auto& [handle, call] : calls_)
    if (call.channel == channel)
      return &call;
  return nullptr;
}

Session* Telephony::FindSession(uint32_t handle) {
  const auto it = sessions_.find(handle);
  return it == sessions_.end() ? nullptr : &it->second;
}

Connection* Telephony::FindConnection(uint32_t handle) {
  const auto it = connections_.find(handle);
  return it == connections_.end() ? nullptr : &it->second;
}

std::vector<uint32_t> Telephony::HandedOut() const {
  std::vector<uint32_t> handles;
  // Counting up to the next handle, not walking the map, keeps forgotten calls in the list: after
  // two calls it gives 0x201 and 0x202.
  for (uint32_t call = kFirstCall; call < nextCall_; ++call)
    handles.push_back(call);
  for (uint32_t connection = kFirstConnection; connection < nextConnection_; ++connection)
    handles.push_back(connection);
  for (uint32_t session = kFirstSession; session < nextSession_; ++session)
    handles.push_back(session);
  return handles;
}

} // namespace pthost
