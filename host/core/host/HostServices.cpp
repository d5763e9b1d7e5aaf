/*
 * Answers the module's requests by message code. ServeMessage looks the code up in the table from
 * Handlers, wraps the module's block in a BlockView and calls the handler, which reads its
 * arguments from that block and writes its answer into it. A handler reports back with a
 * ServiceOutcome: served, or not served with a note for the trace. The handle names the session,
 * call, connection or blank concerned, and With and its wrappers turn an unknown one into a
 * not-served answer. The state that handlers change lives in the Host, its telephony and its
 * database.
 */
#include "core/host/HostServices.h"

#include <pt/plugin_api.h>

#include <cstring>
#include <map>

#include "core/host/Host.h"
#include "core/host/RequestService.h"
#include "core/protocol/ServiceBlocks.h"
#include "frame/Block.h"

namespace pthost {

namespace {

using pt::BlockView;
using namespace blocks;
using Handler = ServiceOutcome (*)(Host&, uint32_t handle, BlockView* block);

constexpr uint32_t kHostTextCapacity = 32768;

// Serve copies the details into the trace's answer and the note beside it; the module sees
// neither.
ServiceOutcome Served() { return {true, Json::object(), {}}; }
ServiceOutcome NotServed(std::string note) { return {false, Json::object(), std::move(note)}; }

// A handler that needs a block gets a view of it; none means the module sent no block.
BlockView& Require(BlockView* block) {
  // ServeMessage catches this and answers not served, so handlers need no null test of their own.
  if (block == nullptr)
    throw pt::BlockBoundsError(0, PT_BLOCK_HEADER_SIZE, 0);
  return *block;
}

Call* CallOf(Host& host, uint32_t handle) { return host.Phones().FindCall(handle); }

// ---- The host and the workplace (handle 0) ----------------------------------------------

ServiceOutcome KeyPressed(Host& host, uint32_t, BlockView* block) {
  BlockView& view = Require(block);
  // A headless run has no workstation and takes no key.
  view.setU8(kKeyTaken, host.OfferKey(view.u16(kKeyCode), view.i32(kKeyShift)) ? 1 : 0);
  return Served();
}

ServiceOutcome IsHostBusy(Host&, uint32_t, BlockView* block) {
  Require(block).setI32(kValue, 0);
  return Served();
}

ServiceOutcome GetCurrentSession(Host& host, uint32_t, BlockView* block) {
  Require(block).setU32(kValue, host.CurrentSession().handle);
  return Served();
}

ServiceOutcome GetChannelText(Host& host, uint32_t, BlockView* block) {
  BlockView& view = Require(block);
  const int32_t channel = view.i32(kChannel);
  const int32_t kind = view.i32(kChannelTextKind);
  const Call* call = host.Phones().FindCallByChannel(channel);
  if (call == nullptr)
    return NotServed("no such channel");
  if (kind != kChannelKindText && kind != kChannelDirectionText)
    return NotServed("unknown channel text kind");
  // The cast turns a negative capacity into a very large number, which the limit then cuts: -1
  // becomes 4294967295 and ends as 32768.
  const uint32_t capacity =
      std::min<uint32_t>(static_cast<uint32_t>(view.i32(kChannelTextCapacity)), kHostTextCapacity);
  view.setFixedText(kChannelText, std::min<uint32_t>(capacity, view.capacity() - (kChannelText + 1)),
                    kind == kChannelKindText ? call->channelKind : call->direction);
  return Served();
}

// The capacity the module sends picks the kind of answer: one special value asks for the integer,
// and other positive values ask for text of at most that length. The details give the trace the
// value before it is narrowed to 32 bits, or the text before it is cut.
ServiceOutcome GetHostParam(Host& host, uint32_t, BlockView* block) {
  BlockView& view = Require(block);
  const int32_t id = view.i32(kHostParam);
  const int32_t capacity = view.i32(kHostParamCapacity);
  if (capacity == kHostParamIntegerCapacity) {
    const std::optional<int64_t> value = host.IntParam(id);
    if (!value)
      return NotServed("no such parameter");
    view.setI32(kHostParamValue, static_cast<int32_t>(*value));
    return {true, {{"value", *value}}, {}};
  }
  const std::optional<std::string> text = host.TextParam(id);
  if (!text || capacity <= 0)
    return NotServed("no such parameter");
  view.setFixedText(
      kHostParamValue,
      std::min<uint32_t>(static_cast<uint32_t>(capacity), view.capacity() - (kHostParamValue + 1)), *text);
  return {true, {{"text", *text}}, {}};
}

// Accepted so that the module gets a success; the shown blank is tracked from pmShowInForm in
// Host::Command, not from these.
ServiceOutcome FormShown(Host&, uint32_t, BlockView*) { return Served(); }
ServiceOutcome FormHidden(Host&, uint32_t, BlockView*) { return Served(); }

ServiceOutcome PrintBlank(Host& host, uint32_t handle, BlockView* block) {
  BlockView& view = Require(block);
  // Only recorded, as an event with the form number; nothing is printed during the request.
  host.Event(handle, hmPrintBlank, view.i32(kPrintForm));
  return Served();
}

ServiceOutcome FindDialName(Host&, uint32_t, BlockView* block) {
  // The host keeps no dial names: every text is a number to dial as it stands.
  Require(block).setI32(kDialNameFound, -1);
  return Served();
}

ServiceOutcome Request(Host& host, uint32_t, BlockView* block) { return ServeRequest(host, Require(block)); }

// The key is the pair of tariff base and code, so a code without a row for its base is not served.
ServiceOutcome GetErrorText(Host& host, uint32_t, BlockView* block) {
  BlockView& view = Require(block);
  // Code 0 is no error: an empty text.
  if (view.i32(kErrorCode) == 0) {
    view.setFixedText(kErrorText, kErrorTextChars, "");
    return Served();
  }
  Statement query = host.Db().Prepare("SELECT text FROM tariff_errors WHERE base_index = ?1 AND code = ?2");
  query.Bind(1, view.i32(kErrorBase)).Bind(2, view.i32(kErrorCode));
  if (!query.Step())
    return NotServed("no text for this error");
  view.setFixedText(kErrorText, kErrorTextChars, query.Text(0));
  return Served();
}

// ---- Sessions ---------------------------------------------------------------------------

Session* SessionOf(Host& host, uint32_t handle) { return host.Phones().FindSession(handle); }

// Checks that the session exists and changes nothing: the host opened its session itself and goes
// on using it as CurrentSession.
ServiceOutcome ReleaseSession(Host& host, uint32_t handle, BlockView*) {
  return SessionOf(host, handle) != nullptr ? Served() : NotServed("no such session");
}

ServiceOutcome GetSessionCall(Host& host, uint32_t handle, BlockView* block) {
  Session* session = SessionOf(host, handle);
  if (session == nullptr)
    return NotServed("no such session");
  Require(block).setU32(kValue, session->call);
  return Served();
}

ServiceOutcome SessionTakeCall(Host& host, uint32_t handle, BlockView* block) {
  Session* session = SessionOf(host, handle);
  if (session == nullptr)
    return NotServed("no such session");
  // The handle is kept as sent, without a lookup; GetSessionCall hands it back the same way.
  session->call = Require(block).u32(kValue);
  return Served();
}

ServiceOutcome LockSession(Host& host, uint32_t handle, BlockView*) {
  Session* session = SessionOf(host, handle);
  if (session == nullptr)
    return NotServed("no such session");
  ++session->locks;
  return Served();
}

// Locks are counted, so two locks need two unlocks. An unlock at 0 is refused, so the count does
// not pass below it.
ServiceOutcome UnlockSession(Host& host, uint32_t handle, BlockView*) {
  Session* session = SessionOf(host, handle);
  if (session == nullptr || session->locks == 0)
    return NotServed("session not locked");
  --session->locks;
  return Served();
}

// The handle may name a blank or a session. A blank's own handle is used as it is; a session's
// falls back on ShownBlank, which is 0 if none was shown.
ServiceOutcome ReturnToQueue(Host& host, uint32_t handle, BlockView*) {
  // The form sends it to the session of the blank it just hid: the one last shown there.
  host.Event(host.FindBlankByHostHandle(handle) != nullptr ? handle : host.ShownBlank(), hmReturnToQueue);
  return Served();
}

ServiceOutcome AttachCallAs(Host& host, uint32_t handle, BlockView* block) {
  if (SessionOf(host, handle) == nullptr)
    return NotServed("no such session");
  BlockView& view = Require(block);
  Call* call = CallOf(host, view.u32(kLetteredCall));
  if (call == nullptr)
    return NotServed("no such call");
  const char letter = static_cast<char>(view.u8(kCallLetter));
  if (letter != 'A' && letter != 'B')
    return NotServed("no such letter");
  // The form attaches to the blank it shows; without one, the call's own blank takes it.
  OpenBlank* blank = host.FindBlankByHostHandle(host.ShownBlank());
  // The shown blank counts only if it belongs to the session the request came for; the fallback is
  // found through the call and can be null too.
  if (blank == nullptr || blank->session != handle)
    blank = host.FindBlankByHostHandle(call->blank);
  // With no blank to tell, the letter alone is kept on the call and no pmCallAttached goes out.
  if (blank == nullptr) {
    call->letter = letter;
    return Served();
  }
  // Host::AttachCall may send commands back into the module while the module still waits for this
  // answer.
  return host.AttachCall(*blank, *call, letter) ? Served() : NotServed("the side has a call already");
}

// Like ReleaseSession this only checks; the handle is looked up as a session's, and no connection
// changes.
ServiceOutcome ReleaseConnection(Host& host, uint32_t handle, BlockView*) {
  return SessionOf(host, handle) != nullptr ? Served() : NotServed("no such session");
}

ServiceOutcome GetSelectedCall(Host& host, uint32_t handle, BlockView* block) {
  // A call that is gone since it was selected is no selection.
  const Session* session = SessionOf(host, handle);
  // An unknown session is answered as no selection, 0, rather than refused as in GetSessionCall.
  const uint32_t call = session != nullptr ? session->selected : 0;
  Require(block).setU32(kValue, CallOf(host, call) != nullptr ? call : 0);
  return Served();
}

// ---- Calls ------------------------------------------------------------------------------

// Answers through `answer` when the object the handle names exists.
template <class Object, class Answer>
ServiceOutcome With(Object* object, const char* missing, Answer answer) {
  // The answer runs only for an object that exists, so a wrong handle is reported before a missing
  // block, and a request refused for its handle leaves the block as it was.
  if (object == nullptr)
    return NotServed(missing);
  answer(*object);
  return Served();
}

template <class Answer> ServiceOutcome WithCall(Host& host, uint32_t handle, Answer answer) {
  return With(CallOf(host, handle), "no such call", answer);
}

ServiceOutcome GetCallState(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call& c) { Require(block).setI32(kValue, c.state); });
}
ServiceOutcome GetCallTalkState(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call& c) { Require(block).setU8(kValue, c.talkState); });
}
ServiceOutcome GetCallHandOver(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call&) { Require(block).setU8(kValue, 0); });
}
ServiceOutcome GetCallLetter(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle,
                  [&](Call& c) { Require(block).setU8(kValue, static_cast<uint8_t>(c.letter)); });
}
// The value is a fixed -1 for an existing call; the table files this handler under two message
// codes.
ServiceOutcome GetCallAccountValue(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call&) { Require(block).setI32(kValue, -1); });
}
ServiceOutcome GetCallTime(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call& c) { Require(block).setF64(kValue, c.time); });
}
ServiceOutcome GetCallChannel(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call& c) {
    // A released or dropped call still has its channel field, but the module is told -1.
    const bool hasChannel = c.state != kCallReleased && c.state != kCallDropped;
    Require(block).setI32(kValue, hasChannel ? c.channel : -1);
  });
}
ServiceOutcome GetCallNumber(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle,
                  [&](Call& c) { Require(block).setFixedText(kCallText, kCallTextChars, c.number); });
}
// Both route codes, A and B, come here and get the same fixed -2.
ServiceOutcome GetCallRoute(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call&) { Require(block).setI32(kValue, -2); });
}
ServiceOutcome GetCallTimer(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call& c) { Require(block).setI32(kValue, c.timer); });
}
ServiceOutcome SetCallTimer(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call& c) { c.timer = Require(block).i32(kValue); });
}
ServiceOutcome GetDialAddress(Host& host, uint32_t handle, BlockView* block) {
  Call* call = CallOf(host, handle);
  if (call == nullptr)
    return NotServed("no such call");
  BlockView& view = Require(block);
  // The flag says that there is no address: with 1 the address bytes stay as the module sent them,
  // with 0 they are filled in. SetDialAddress reads the flag the same way.
  if (!call->dialAddress) {
    view.setU8(kNoDialAddress, 1);
    return Served();
  }
  view.setU8(kNoDialAddress, 0);
  view.copyIn(kDialAddress, *call->dialAddress);
  return Served();
}
ServiceOutcome SetDialAddress(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call& c) {
    BlockView& view = Require(block);
    if (view.u8(kNoDialAddress) != 0) {
      c.dialAddress.reset();
      return;
    }
    // Copied into an array the call owns, so the address does not depend on the module's block
    // after the request.
    std::array<uint8_t, kDialAddressSize> address{};
    const auto bytes = view.bytes(kDialAddress, kDialAddressSize);
    std::copy(bytes.begin(), bytes.end(), address.begin());
    c.dialAddress = address;
  });
}
// Accepted for an existing call without reading the option or storing anything.
ServiceOutcome SetCallOption(Host& host, uint32_t handle, BlockView*) {
  return WithCall(host, handle, [](Call&) {});
}
ServiceOutcome GetCallIncoming(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call& c) { Require(block).setI32(kValue, c.incoming ? 1 : 0); });
}
ServiceOutcome SetCallFinalState(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call& c) { c.finalState = Require(block).i32(kValue); });
}
// The message itself is the switch: its block is not read, and the flag is only turned on.
ServiceOutcome SetCallAutoDial(Host& host, uint32_t handle, BlockView*) {
  return WithCall(host, handle, [](Call& c) { c.autoDial = true; });
}
// Changes the state and ends the talk, but leaves letter, blank and channel on the call. DropCall
// differs only in the state it sets, which the module can tell apart through GetCallState.
ServiceOutcome ReleaseCall(Host& host, uint32_t handle, BlockView*) {
  return WithCall(host, handle, [](Call& c) {
    c.state = kCallReleased;
    c.talkState = 0;
  });
}
ServiceOutcome DropCall(Host& host, uint32_t handle, BlockView*) {
  return WithCall(host, handle, [](Call& c) {
    c.state = kCallDropped;
    c.talkState = 0;
  });
}
ServiceOutcome GetCallAccountText(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call&) { Require(block).setFixedText(kCallText, kCallTextChars, ""); });
}
// Gives the number only for an incoming call and an empty text otherwise, where GetCallNumber
// gives it for both.
ServiceOutcome GetCallerNumber(Host& host, uint32_t handle, BlockView* block) {
  return WithCall(host, handle, [&](Call& c) {
    Require(block).setFixedText(kCallText, kCallTextChars, c.incoming ? c.number : std::string());
  });
}
ServiceOutcome GetCallCounters(Host& host, uint32_t handle, BlockView* block) {
  // The switch keeps no tariff counters of its own: all zero, the tariff uses its own time.
  return WithCall(host, handle, [&](Call&) { Require(block).fill(kCounters, kCountersSize, 0); });
}
ServiceOutcome GetCallInfo(Host& host, uint32_t handle, BlockView* block) {
  // No bytes of call information.
  return WithCall(host, handle, [&](Call&) { Require(block).setI32(kCallInfoLength, 0); });
}

// ---- Connections ------------------------------------------------------------------------

template <class Answer> ServiceOutcome WithConnection(Host& host, uint32_t handle, Answer answer) {
  return With(host.Phones().FindConnection(handle), "no such connection", answer);
}

ServiceOutcome GetConnState(Host& host, uint32_t handle, BlockView* block) {
  return WithConnection(host, handle, [&](Connection& c) { Require(block).setI32(kValue, c.state); });
}
ServiceOutcome SetNearLimit(Host& host, uint32_t handle, BlockView* block) {
  return WithConnection(host, handle, [&](Connection& c) { c.nearLimit = Require(block).i32(kValue) != 0; });
}
ServiceOutcome BreakConnection(Host& host, uint32_t handle, BlockView*) {
  return WithConnection(host, handle, [](Connection& c) { c.state = kConnectionBroken; });
}

// ---- Blanks -----------------------------------------------------------------------------

template <class Answer> ServiceOutcome WithBlank(Host& host, uint32_t handle, Answer answer) {
  return With(host.FindBlankByHostHandle(handle), "no such blank", answer);
}

// The statement must take the order id as ?1 and return one integer column. Without a value the
// result is -1, which the module then gets as the answer.
int64_t OrderColumn(Host& host, const char* sql, int64_t orderId) {
  Statement query = host.Db().Prepare(sql);
  query.Bind(1, orderId);
  return host.Db().QueryInt(query).value_or(-1);
}

ServiceOutcome GetOrderNo(Host& host, uint32_t handle, BlockView* block) {
  return WithBlank(host, handle, [&](OpenBlank& b) {
    Require(block).setI32(kValue, static_cast<int32_t>(OrderColumn(
                                      host, "SELECT order_no FROM orders WHERE id = ?1", b.orderId)));
  });
}
ServiceOutcome GetOrderTime(Host& host, uint32_t handle, BlockView* block) {
  return WithBlank(host, handle, [&](OpenBlank& b) {
    Statement query = host.Db().Prepare("SELECT created FROM orders WHERE id = ?1");
    query.Bind(1, b.orderId);
    // An order without a row is answered with the host clock's present time instead of being
    // refused.
    Require(block).setF64(kValue, query.Step() ? query.Real(0) : host.Clock().Now());
  });
}
// The handle is not looked up, so a message is shown even for an unknown blank. The text is copied
// out of the block and kept in the host's list.
ServiceOutcome ShowMessage(Host& host, uint32_t handle, BlockView* block) {
  BlockView& view = Require(block);
  const std::string text = view.fixedText(kMessageText, kMessageTextChars);
  host.ShowMessage(text);
  (void)handle;
  return Served();
}
ServiceOutcome GetBlankCall(Host& host, uint32_t handle, BlockView* block) {
  return WithBlank(host, handle, [&](OpenBlank& b) {
    BlockView& view = Require(block);
    const uint8_t letter = view.u8(kCallLetter);
    // A letter other than A or B is still served, with call 0, the same answer as an empty side.
    view.setU32(kLetteredCall, letter == 'A' ? b.callA : letter == 'B' ? b.callB : 0);
  });
}
ServiceOutcome GetBlankConnection(Host& host, uint32_t handle, BlockView* block) {
  return WithBlank(host, handle, [&](OpenBlank& b) { Require(block).setU32(kValue, b.connection); });
}

// Closing commands: the host records them; the order's queue follows once the command
// that caused them has returned and the saved state is fetched.
ServiceOutcome BlankEventOf(Host& host, uint32_t handle, uint32_t code) {
  // The event is filed under the blank's own host handle; a handle that names no blank leaves no
  // event.
  return WithBlank(host, handle, [&](OpenBlank& b) { host.Event(b.hostHandle, code); });
}
ServiceOutcome ArchiveBlank(Host& host, uint32_t handle, BlockView*) {
  return BlankEventOf(host, handle, hmArchiveBlank);
}
ServiceOutcome AnnulBlank(Host& host, uint32_t handle, BlockView*) {
  return BlankEventOf(host, handle, hmAnnulBlank);
}
ServiceOutcome PostponeBlank(Host& host, uint32_t handle, BlockView*) {
  return BlankEventOf(host, handle, hmPostponeBlank);
}
ServiceOutcome ExecuteBlank(Host& host, uint32_t handle, BlockView*) {
  return BlankEventOf(host, handle, hmExecuteBlank);
}

// Runs nested: while the module waits for this answer, the host sends it pmSaveState for the
// source and pmCreateBlank for the copy, so other requests may arrive in between.
ServiceOutcome DuplicateBlank(Host& host, uint32_t handle, BlockView* block) {
  OpenBlank* source = host.FindBlankByHostHandle(handle);
  if (source == nullptr)
    return NotServed("no such blank");
  // Checked before any row is made, so a request without a block leaves no stray order behind.
  BlockView& view = Require(block);
  // The copy starts from the source's state; the module resets what a copy must not keep.
  const std::string state = host.SaveState(*source);
  // The copy's row is filled before it is opened, since OpenOrder reads state and version from the
  // row. No blank is open for the copy yet, so StoreState skips its version test.
  const int64_t copy = host.NewOrder();
  host.StoreState(copy, state);
  OpenBlank& duplicate = host.OpenOrder(copy);
  // The copy goes by two names: the module gets its own blank handle, while the event carries the
  // new order id under the source's handle.
  view.setU32(kValue, duplicate.pluginHandle);
  host.Event(handle, hmDuplicateBlank, static_cast<int32_t>(copy));
  return Served();
}

ServiceOutcome GetTarErrorCode(Host& host, uint32_t handle, BlockView* block) {
  return WithBlank(host, handle, [&](OpenBlank& b) {
    Require(block).setI32(
        kValue, static_cast<int32_t>(
                    OrderColumn(host, "SELECT last_tariff_error FROM orders WHERE id = ?1", b.orderId)));
  });
}
// A missing setting, or one that does not start with a number, gives zone 0.
ServiceOutcome GetHostZone(Host& host, uint32_t handle, BlockView* block) {
  return WithBlank(host, handle, [&](OpenBlank&) {
    Require(block).setI32(kValue, std::atoi(host.Setting("host_zone").c_str()));
  });
}
ServiceOutcome GetOwnPhone(Host& host, uint32_t handle, BlockView* block) {
  return WithBlank(host, handle, [&](OpenBlank&) {
    Require(block).setFixedText(kOwnPhone, kOwnPhoneChars, host.Setting("own_phone"));
  });
}
// The time comes from the host's own clock, which also dates new orders and trace entries, so the
// module and the records agree.
ServiceOutcome GetHostTime(Host& host, uint32_t handle, BlockView* block) {
  return WithBlank(host, handle, [&](OpenBlank&) { Require(block).setF64(kValue, host.Clock().Now()); });
}
ServiceOutcome GetDatabaseKey(Host& host, uint32_t handle, BlockView* block) {
  return WithBlank(host, handle, [&](OpenBlank& b) {
    BlockView& view = Require(block);
    // The same pair OpenOrder passes at creation: the order id in the low half and base_index in
    // the high half.
    view.setI32(kKeyLow, static_cast<int32_t>(b.orderId));
    view.setI32(kKeyHigh, static_cast<int32_t>(
                              OrderColumn(host, "SELECT base_index FROM orders WHERE id = ?1", b.orderId)));
  });
}

// Built once, on first use, and not changed afterwards. ServeMessage reaches a handler only
// through an entry here; a code without one is answered as not served.
const std::map<uint32_t, Handler>& Handlers() {
  static const std::map<uint32_t, Handler> table = {
      {hmKeyPressed, &KeyPressed},
      {hmIsHostBusy, &IsHostBusy},
      {hmGetCurrentSession, &GetCurrentSession},
      {hmGetChannelText, &GetChannelText},
      {hmGetHostParam, &GetHostParam},
      {hmFormShown, &FormShown},
      {hmFormHidden, &FormHidden},
      {hmPrintBlank, &PrintBlank},
      {hmFindDialName, &FindDialName},
      {hmRequest, &Request},
      {hmGetErrorText, &GetErrorText},
      {hmReleaseSession, &ReleaseSession},
      {hmGetSessionCall, &GetSessionCall},
      {hmSessionTakeCall, &SessionTakeCall},
      {hmLockSession, &LockSession},
      {hmUnlockSession, &UnlockSession},
      {hmReturnToQueue, &ReturnToQueue},
      {hmAttachCallAs, &AttachCallAs},
      {hmReleaseConnection, &ReleaseConnection},
      {hmGetSelectedCall, &GetSelectedCall},
      {hmGetCallState, &GetCallState},
      {hmGetCallTalkState, &GetCallTalkState},
      {hmGetCallHandOver, &GetCallHandOver},
      {hmGetCallLetter, &GetCallLetter},
      {hmGetCallAccountValue, &GetCallAccountValue},
      {hmGetCallTime, &GetCallTime},
      {hmGetCallChannel, &GetCallChannel},
      {hmGetCallNumber, &GetCallNumber},
      {hmGetCallRouteA, &GetCallRoute},
      {hmGetCallRouteB, &GetCallRoute},
      {hmGetCallTimer, &GetCallTimer},
      {hmSetCallTimer, &SetCallTimer},
      {hmGetDialAddress, &GetDialAddress},
      {hmSetDialAddress, &SetDialAddress},
      {hmSetCallOption, &SetCallOption},
      {hmGetCallIncoming, &GetCallIncoming},
      {hmSetCallFinalState, &SetCallFinalState},
      {hmSetCallAutoDial, &SetCallAutoDial},
      {hmReleaseCall, &ReleaseCall},
      {hmDropCall, &DropCall},
      {hmGetCallAccountText, &GetCallAccountText},
      {hmGetCallAccountValue2, &GetCallAccountValue},
      {hmGetCallerNumber, &GetCallerNumber},
      {hmGetCallCounters, &GetCallCounters},
      {hmGetCallInfo, &GetCallInfo},
      {hmGetConnState, &GetConnState},
      {hmSetNearLimit, &SetNearLimit},
      {hmBreakConnection, &BreakConnection},
      {hmGetOrderNo, &GetOrderNo},
      {hmGetOrderTime, &GetOrderTime},
      {hmShowMessage, &ShowMessage},
      {hmGetBlankCall, &GetBlankCall},
      {hmGetBlankConnection, &GetBlankConnection},
      {hmArchiveBlank, &ArchiveBlank},
      {hmAnnulBlank, &AnnulBlank},
      {hmPostponeBlank, &PostponeBlank},
      {hmDuplicateBlank, &DuplicateBlank},
      {hmExecuteBlank, &ExecuteBlank},
      {hmGetTarErrorCode, &GetTarErrorCode},
      {hmGetHostZone, &GetHostZone},
      {hmGetOwnPhone, &GetOwnPhone},
      {hmGetHostTime, &GetHostTime},
      {hmGetDatabaseKey, &GetDatabaseKey},
  };
  return table;
}

} // namespace

// Reads the same table as ServeMessage, so the two cannot disagree.
bool HostServes(uint32_t code) { return Handlers().contains(code); }

ServiceOutcome ServeMessage(Host& host, uint32_t handle, uint32_t code, uint8_t* block, uint32_t size) {
  const auto it = Handlers().find(code);
  if (it == Handlers().end())
    return NotServed("not served: the host has no handler for this code");
  // Only block errors are turned into an answer here; another exception goes on through Serve to
  // Host::Callback, which reports PT_ERR_EXCEPTION.
  try {
    // Null goes through as it is, because some handlers work without a block; those that need one
    // call Require.
    if (block == nullptr)
      return it->second(host, handle, nullptr);
    BlockView view(block, size);
    return it->second(host, handle, &view);
  } catch (const pt::BlockBoundsError&) {
    return NotServed("block too small for the answer");
  }
}

} // namespace pthost
