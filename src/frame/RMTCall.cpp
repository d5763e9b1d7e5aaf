/*
 * Turns the operations on a call into requests addressed with the proxy's host handle. Single
 * values go through the ask and tell helpers; the numeric questions also pass the value to return
 * when the host does not serve them. Answers with several fields are read here from a block whose
 * fields start at offset 9. Apart from the cached dial address nothing is kept, so every other
 * getter asks the host again.
 */
#include "frame/RMTCall.h"

#include <algorithm>

#include "frame/Block.h"
#include "frame/HostLink.h"
#include "frame/HostRequest.h"

#include <pt/plugin_api.h>

namespace pt {

namespace {

constexpr uint32_t kCallTextChars = 128;
constexpr uint32_t kCallInfoChars = 32768;

// State 0 is also what GetState returns for an unserved request, so a call the host does not
// answer for counts as having no channel.
bool HasChannel(int32_t state) { return state != 0 && state != 11 && state != 12; }

} // namespace

int32_t tRMTCall::GetState() { return AskHostInt(Handle(), hmGetCallState, 0); }
uint8_t tRMTCall::GetTalkState() { return AskHostByte(Handle(), hmGetCallTalkState, 0); }
uint8_t tRMTCall::GetHandOver() { return AskHostByte(Handle(), hmGetCallHandOver, 0); }
char tRMTCall::GetLetter() { return static_cast<char>(AskHostByte(Handle(), hmGetCallLetter, ' ')); }
int32_t tRMTCall::GetAccountValue() { return AskHostInt(Handle(), hmGetCallAccountValue, -1); }
double tRMTCall::GetTime() { return AskHostDateTime(Handle(), hmGetCallTime, -1.0); }
int32_t tRMTCall::GetChannel() { return AskHostInt(Handle(), hmGetCallChannel, -1); }
std::string tRMTCall::GetNumber() {
  return AskHostText(Handle(), hmGetCallNumber, PT_SIZE_CALL_TEXT, kCallTextChars);
}
int32_t tRMTCall::GetRouteA() { return AskHostInt(Handle(), hmGetCallRouteA, -1); }
int32_t tRMTCall::GetRouteB() { return AskHostInt(Handle(), hmGetCallRouteB, -1); }
int32_t tRMTCall::GetTimer() { return AskHostInt(Handle(), hmGetCallTimer, -1); }
void tRMTCall::SetTimer(int32_t value) { TellHost(Handle(), hmSetCallTimer, value); }

std::optional<tDialAddress> tRMTCall::GetDialAddress() {
  Block block(PT_SIZE_DIAL_ADDRESS_MSG);
  // The flag byte means something only in an answered block, so the send is tested first.
  if (!SendToHost(Handle(), hmGetDialAddress, &block.view()) || block.view().u8(9) != 0)
    return std::nullopt;
  dialAddress_ = tDialAddress::FromBytes(block.view().bytes(10, tDialAddress::kSize));
  return dialAddress_;
}

void tRMTCall::SetDialAddress(const std::optional<tDialAddress>& address) {
  Block block(PT_SIZE_DIAL_ADDRESS_MSG);
  if (address) {
    // Works on a copy, so the caller's address keeps its own channel. The state is asked before
    // the channel; states 0, 11 and 12 give -1 without a second request.
    tDialAddress sent = *address;
    sent.SetChannel(HasChannel(GetState()) ? GetChannel() : -1);
    block.view().setU8(9, 0);
    block.view().copyIn(10, sent.Bytes());
    // The cache takes the address before the send and whatever its outcome; passing none leaves it
    // as it was.
    dialAddress_ = sent;
  } else {
    block.view().setU8(9, 1);
  }
  SendToHost(Handle(), hmSetDialAddress, &block.view());
}

void tRMTCall::SetOption(uint8_t value) { TellHost(Handle(), hmSetCallOption, value); }
// Only the low byte counts: 0x100 reads as false, 0x101 as true.
bool tRMTCall::GetIncoming() { return (AskHostInt(Handle(), hmGetCallIncoming, 0) & 0xFF) != 0; }
void tRMTCall::SetFinalState(int32_t state) { TellHost(Handle(), hmSetCallFinalState, state); }
void tRMTCall::SetAutoDial(uint8_t value) { TellHost(Handle(), hmSetCallAutoDial, value); }
void tRMTCall::Release() { NotifyHost(Handle(), hmReleaseCall); }
void tRMTCall::Drop() { NotifyHost(Handle(), hmDropCall); }
std::string tRMTCall::GetAccountText() {
  return AskHostText(Handle(), hmGetCallAccountText, PT_SIZE_CALL_TEXT, kCallTextChars);
}
int32_t tRMTCall::GetAccountValue2() { return AskHostInt(Handle(), hmGetCallAccountValue2, -1); }
std::string tRMTCall::GetCallerNumber() {
  return AskHostText(Handle(), hmGetCallerNumber, PT_SIZE_CALL_TEXT, kCallTextChars);
}

tCallCounters tRMTCall::GetCounters(int32_t* resultOut) {
  Block block(PT_SIZE_hmGetCallCounters);
  if (!SendToHost(Handle(), hmGetCallCounters, &block.view(), resultOut))
    return {};
  const BlockView& view = block.view();
  return {view.i32(9), view.i32(13), view.i64(17), view.f64(25)};
}

std::string tRMTCall::GetInfo() {
  Block block(PT_SIZE_hmGetCallInfo);
  block.view().setI32(9, static_cast<int32_t>(kCallInfoChars));
  if (!SendToHost(Handle(), hmGetCallInfo, &block.view()))
    return {};
  // The answer's byte count replaces the capacity at offset 9. Clamping it while still signed
  // turns -1 into 0 rather than a huge unsigned length, and 40000 into 32768.
  const int32_t written = std::clamp<int32_t>(block.view().i32(9), 0, static_cast<int32_t>(kCallInfoChars));
  return block.view().fixedText(13, static_cast<uint32_t>(written));
}

} // namespace pt
