/*
 * Moves a blank's two calls through their life and tells the module of each step. Dial or Incoming
 * attaches a call to a side, Answer marks it answered and joins the two once both are, and Talk
 * then runs the conversation second by second until time, money or the connection ends. The blank
 * holds only handles (callA, callB, connection; 0 means none), while the calls and connections
 * themselves are looked up in the host's Phones. HangUp, Break and FinishTalk end a talk in
 * different ways, and Clear drops the handles afterwards. A side other than 'A' is taken as B.
 */
#include "core/desk/Switchboard.h"

#include <pt/plugin_api.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "core/protocol/InboundBlocks.h"
#include "core/host/Host.h"
#include "core/base/TextLists.h"

namespace pthost {

namespace {

// Offsets inside one dial address, not inside the whole list.
constexpr uint32_t kAddressNumber = 12;
constexpr uint32_t kAddressParameters = 300;

// Talk-finished kinds: 1 the host ended the talk normally.
constexpr int32_t kTalkEndedNormally = 1;

// The number the card service connects to: the first "Номер" parameter of the B address.
std::string DestinationOf(const std::string& parameters) {
  // "Номер=123" yields "123". Only the start of the item is compared, so a longer name beginning
  // with the same word matches too, and the first match wins.
  for (const std::string& item : SplitCommaList(parameters)) {
    const size_t equals = item.find('=');
    if (equals != std::string::npos && item.starts_with("Номер"))
      return item.substr(equals + 1);
  }
  return {};
}

constexpr int32_t kDefaultCheckpointSeconds = 5;

} // namespace

// Text that is not a number reads as 0 and a negative value is raised to 0, so both turn
// checkpoints off; only an empty setting gives the default.
int32_t CheckpointSetting(Host& host) {
  const std::string value = host.Setting("checkpoint_seconds");
  return value.empty() ? kDefaultCheckpointSeconds : std::max(0, std::atoi(value.c_str()));
}

void Switchboard::Dial(OpenBlank& blank, char side, int index) {
  // A reference into the blank, so the assignments below change the blank itself.
  uint32_t& attached = side == 'A' ? blank.callA : blank.callB;
  // A first dial asks the blank; a redial after a dropped call is the switch's own.
  if (attached == 0 && host_.Command(blank, pmCanDialCall, side) == 0)
    throw std::runtime_error(std::string("the blank does not let side ") + side + " be dialled");
  pt::Block list(PT_MIN_pmGetDialAddresses);
  list.view().setU8(9, static_cast<uint8_t>(side));
  host_.Send(blank.pluginHandle, pmGetDialAddresses, &list);
  // The answer holds the count at 10 and the addresses from 14 on, so index 2 starts at 14 + 2 *
  // kDialAddressSize and needs a count of at least 3.
  if (index < 0 || list.view().i32(10) <= index)
    throw std::runtime_error(std::string("the blank has no number to dial for side ") + side);
  const pt::BlockView address =
      list.view().sub(14 + static_cast<uint32_t>(index) * kDialAddressSize, kDialAddressSize);
  // A side dialled again first lets go of its earlier call.
  if (attached != 0) {
    // The module hears of the detachment while the call still exists; only then is it forgotten.
    host_.Command(blank, pmCallDetached, static_cast<int32_t>(attached));
    host_.Phones().ForgetCall(attached);
    attached = 0;
  }
  const std::string number = address.shortText(kAddressNumber, 32);
  const std::string destination = DestinationOf(address.shortText(kAddressParameters, 100));
  // Either text may be empty, and only the ones present must be dialable.
  for (const std::string& dialled : {number, destination})
    if (!dialled.empty() && !IsDialable(dialled))
      throw std::runtime_error("the switch cannot dial \"" + dialled + "\": a number is digits only");

  Call& call = host_.Phones().NewCall(side, number, false, host_.Clock().Now());
  // The address is a view into the local list block, so the call gets its own copy of the bytes.
  std::array<uint8_t, kDialAddressSize> bytes{};
  const auto source = address.bytes(0, kDialAddressSize);
  std::copy(source.begin(), source.end(), bytes.begin());
  call.dialAddress = bytes;
  call.blank = blank.hostHandle;
  // The order records whom the caller wants to reach: behind a card service that is the number in
  // the parameters, not the service's number that is dialled.
  if (side == 'B') {
    host_.Db()
        .Prepare("UPDATE orders SET destination = ?2 WHERE id = ?1")
        .Bind(1, blank.orderId)
        .Bind(2, destination.empty() ? number : destination)
        .Run();
  }
  // The blank holds the new handle before the module is told of the call.
  attached = call.handle;
  host_.Command(blank, pmCallAttached, static_cast<int32_t>(call.handle));
  call.state = kCallRinging;
}

// Unlike Dial, this neither asks the blank's leave nor replaces an earlier call: the side must be
// free.
void Switchboard::Incoming(OpenBlank& blank, char side, const std::string& number) {
  uint32_t& attached = side == 'A' ? blank.callA : blank.callB;
  if (attached != 0)
    throw std::runtime_error(std::string("side ") + side + " has a call already");
  Call& call = host_.Phones().NewCall(side, number, true, host_.Clock().Now());
  call.blank = blank.hostHandle;
  attached = call.handle;
  host_.Command(blank, pmCallAttached, static_cast<int32_t>(call.handle));
}

bool Switchboard::Answer(OpenBlank& blank, char side) {
  Call* call = host_.Phones().FindCall(side == 'A' ? blank.callA : blank.callB);
  if (call == nullptr)
    throw std::runtime_error(std::string("no call on side ") + side + " to answer");
  // Set before the module is told, and read again when the other side answers: if A answers first
  // this returns true, and B's answer then finds A answered and connects.
  call->state = kCallAnswered;
  call->talkState = 2;
  const bool goOn = host_.Command(blank, pmCallConnected, static_cast<int32_t>(call->handle)) != 0;
  if (!goOn) {
    // The module refused the side: the switch clears the call.
    ReleaseCall(blank, call->handle);
    return false;
  }
  Call* other = host_.Phones().FindCall(side == 'A' ? blank.callB : blank.callA);
  if (other != nullptr && other->state == kCallAnswered && blank.connection == 0)
    return Connect(blank);
  return true;
}

// The talk is announced before the module is asked whether it may go on, so a refusal has to be
// undone through Break. The result is read from the connection at the end, since the commands in
// between may have changed it.
bool Switchboard::Connect(OpenBlank& blank) {
  blank.connection = host_.Phones().Connect().handle;
  host_.Command(blank, pmBeforeTalk);
  host_.Notify(blank, pmTalkStarted);
  if (host_.Command(blank, pmCanTalk) == 0) {
    Break(blank);
    return false;
  }
  host_.Notify(blank, pmTalkCheck);
  Checkpoint(blank);
  return Talking(blank);
}

void Switchboard::Checkpoint(OpenBlank& blank) {
  if (checkpointSeconds_ > 0)
    host_.SaveState(blank);
}

bool Switchboard::Talking(const OpenBlank& blank) {
  const Connection* connection = host_.Phones().FindConnection(blank.connection);
  return connection != nullptr && connection->state == kConnectionTalking;
}

// The 4-byte value sits right behind the fixed part; the fields at 13 and 17 give its size and
// offset.
void Switchboard::SetTalkDuration(OpenBlank& blank, int32_t seconds) {
  pt::Block block(PT_MIN_pmSetProperty + 4);
  block.view().setI32(9, PT_PROP_TALK_DURATION);
  block.view().setI32(13, 4);
  block.view().setI32(17, PT_MIN_pmSetProperty);
  block.view().setI32(PT_MIN_pmSetProperty, seconds);
  host_.Send(blank.pluginHandle, pmSetProperty, &block);
}

// A refused request gives -1, which Talk takes as no limit.
int32_t Switchboard::AllowedDuration(OpenBlank& blank) {
  pt::Block block(PT_MIN_pmGetProperty + 4);
  block.view().setI32(inbound::kAskedFor, PT_PROP_ALLOWED_DURATION);
  block.view().setI32(inbound::kAnswerCapacity, 4);
  block.view().setI32(inbound::kAnswerOffset, PT_MIN_pmGetProperty);
  if (!host_.Send(blank.pluginHandle, pmGetProperty, &block).ok)
    return -1;
  return block.view().i32(PT_MIN_pmGetProperty);
}

// Plays up to `seconds` seconds, checking the connection before each one because the module's
// handling of the last may have ended the talk. With 58 seconds talked, 60 allowed and 5 asked
// for, it stops after 2 with limitReached set.
TalkOutcome Switchboard::Talk(OpenBlank& blank, int32_t seconds) {
  TalkOutcome outcome;
  while (outcome.seconds < seconds && Talking(blank)) {
    host_.Clock().Advance(1);
    ++outcome.seconds;
    SetTalkDuration(blank, ++blank.talkSeconds);
    host_.Notify(blank, pmTick);
    host_.Command(blank, pmCheckTalkLimit);
    const int32_t allowed = AllowedDuration(blank);
    if (allowed >= 0 && blank.talkSeconds >= allowed) {
      // The account cannot pay another second: the switch ends the talk.
      outcome.limitReached = true;
      FinishTalk(blank, kTalkEndedNormally);
      break;
    }
    // Counted over the blank's whole talk, not this call, so an interval of 5 stores at 5 and 10
    // even when the talk is played in steps of 3.
    if (checkpointSeconds_ > 0 && blank.talkSeconds % checkpointSeconds_ == 0)
      Checkpoint(blank);
  }
  return outcome;
}

// The module hears that the talk stopped and how it finished before the calls are released. The
// call handles stay in the blank; only the connection is zeroed.
void Switchboard::FinishTalk(OpenBlank& blank, int32_t kind) {
  if (Connection* connection = host_.Phones().FindConnection(blank.connection))
    connection->state = kConnectionNone;
  host_.Notify(blank, pmTalkStopped);
  pt::Block finished(PT_MIN_pmTalkFinished);
  finished.view().setI32(9, kind);
  host_.Send(blank.pluginHandle, pmTalkFinished, &finished);
  for (const uint32_t handle : {blank.callA, blank.callB}) {
    Call* call = host_.Phones().FindCall(handle);
    // After the caller hangs up, side A is released already and must not be reported a second
    // time.
    if (call != nullptr && call->state != kCallReleased && call->state != kCallDropped)
      ReleaseCall(blank, handle);
  }
  blank.connection = 0;
  Checkpoint(blank);
}

// A handle with no call behind it is ignored, so Break can pass both sides unchecked. A dropped
// call keeps that state, and the call stays known until Dial or Clear forgets it.
void Switchboard::ReleaseCall(OpenBlank& blank, uint32_t handle) {
  Call* call = host_.Phones().FindCall(handle);
  if (call == nullptr)
    return;
  if (call->state != kCallDropped)
    call->state = kCallReleased;
  call->talkState = 0;
  host_.Command(blank, pmCallReleased, static_cast<int32_t>(handle));
}

void Switchboard::HangUp(OpenBlank& blank, char side) {
  Call* call = host_.Phones().FindCall(side == 'A' ? blank.callA : blank.callB);
  if (call == nullptr)
    throw std::runtime_error(std::string("no call on side ") + side + " to hang up");
  if (side == 'A' && blank.connection != 0) {
    // The caller is gone: the talk is over and the switch clears both calls.
    ReleaseCall(blank, call->handle);
    FinishTalk(blank, kTalkEndedNormally);
    return;
  }
  if (blank.connection != 0) {
    // The called party dropped out: the talk stops, the caller stays on the line.
    if (Connection* connection = host_.Phones().FindConnection(blank.connection))
      connection->state = kConnectionNone;
    // With the connection zeroed and the caller still answered, a redialled B side is connected as
    // soon as it answers. Its old handle stays, so Dial treats the next attempt as a redial and
    // skips pmCanDialCall.
    blank.connection = 0;
    host_.Notify(blank, pmTalkStopped);
    ReleaseCall(blank, call->handle);
    Checkpoint(blank);
    return;
  }
  // No talk is running, so only this call is released, with no talk event and no checkpoint.
  ReleaseCall(blank, call->handle);
}

void Switchboard::Break(OpenBlank& blank) {
  if (Connection* connection = host_.Phones().FindConnection(blank.connection))
    connection->state = kConnectionBroken;
  // Read before the handle is zeroed below; without a connection there is no talk to store.
  const bool talked = blank.connection != 0;
  host_.Notify(blank, pmTalkCancelled);
  for (const uint32_t handle : {blank.callA, blank.callB})
    ReleaseCall(blank, handle);
  blank.connection = 0;
  if (talked)
    Checkpoint(blank);
}

// Sends the module nothing. With the handles at zero, the next Dial counts as a first one and asks
// the blank again.
void Switchboard::Clear(OpenBlank& blank) {
  for (const uint32_t handle : {blank.callA, blank.callB})
    if (handle != 0)
      host_.Phones().ForgetCall(handle);
  blank.callA = blank.callB = blank.connection = 0;
}

} // namespace pthost
