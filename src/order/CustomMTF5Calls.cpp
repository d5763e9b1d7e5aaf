// How an order follows the host's calls: the paying account chosen by the incoming A call,
// the side's tariff service closed when its call leaves or changes, opened when it connects,
// and the calls the order drops or releases when they end.
#include "order/CustomMTF5.h"
#include "order/CustomMTF5Steps.h"

#include <optional>

#include "frame/DialAddressList.h"
#include "frame/HostLink.h"
#include "frame/RMTCall.h"
#include "frame/RMTConn.h"
#include "frame/RMTSession.h"
#include "order/CommaList.h"

#include <pt/plugin_api.h>

namespace pt {

namespace {

// Call states that end a call normally.
constexpr int32_t kCallStateNone = 0;
constexpr int32_t kCallStateCleared = 11;

// hmGetChannelText kinds.
constexpr int32_t kChannelKind = 2;
constexpr int32_t kChannelDirection = 3;

std::optional<tCallCounters> CountersOf(tRMTCall* call) {
  int32_t result = PT_ERR_NOT_HANDLED;
  // The result starts as "not handled", so a call that leaves it untouched counts as a failure and
  // gives no counters.
  const tCallCounters counters = call->GetCounters(&result);
  if (result != PT_OK)
    return std::nullopt;
  return counters;
}

constexpr char kNoSide = ' ';

// 'A' or 'B' for a call of a side of the talk, else kNoSide.
char SideLetter(tRMTCall* call) {
  // A null call yields the blank letter too, so the event handlers can test the letter before they
  // touch the call.
  const char letter = call != nullptr ? call->GetLetter() : kNoSide;
  return letter == 'A' || letter == 'B' ? letter : kNoSide;
}

// Channels of these kinds are never dropped by the order.
bool IsKeptChannelKind(const std::string& kind) {
  return kind == "ПА" || kind == "МГЛ" || kind == "АДАСЭ(д)";
}

// A call whose channel kind the host does not keep is dropped when it is released.
void ReleaseByChannelKind(tRMTCall* call, int32_t dropParam) {
  const int32_t channel = call->GetChannel();
  const std::string kind = GetChannelText(channel, kChannelKind);
  if (IsKeptChannelKind(kind))
    return;
  const int32_t callState = call->GetState();
  // In the cleared state a "СЛМ" channel is dropped only when the host parameter is non-zero,
  // while other kinds not kept are dropped whatever it says. In state 0 the parameter plays no
  // part and only the direction "исход" spares the call. Any other state leaves the call alone.
  if (callState == kCallStateCleared && (kind != "СЛМ" || HostParamInt(dropParam, 0) != 0))
    call->Drop();
  else if (callState == kCallStateNone && GetChannelText(channel, kChannelDirection) != "исход")
    call->Drop();
}

} // namespace

void tCustomMTF5Steps::SelectAccountOfIncomingCall(tCustomMTF5& blank, tRMTCall* call) {
  // Cleared without comparing zones, unlike ReadAccountByNumber, which clears it only after a zone
  // change.
  blank.numberCache_.Clear();
  tSelectAccountQuery query;
  query.callId = call->GetChannel();
  query.callerNumber = call->GetCallerNumber();
  query.value = 0;
  query.callValue1 = call->GetAccountValue();
  query.hostValue = HostParamInt(PT_PARAM_TARIFF_4, 0);
  query.callValue2 = call->GetAccountValue2();
  query.callText = call->GetAccountText();
  query.time = call->GetTime();
  blank.tarSession_->SelectAccount(query);
}

void tCustomMTF5::CallAttached(tRMTCall* call) {
  if (SideLetter(call) == 'A') {
    // What the operator has typed is stored before the account and the phone list change, because
    // the refresh at the end fills the form anew.
    StoreFormData();
    if (tRMTSession* session = GetSession())
      session->AttachCall(call);
    const bool incoming = call->GetIncoming();
    std::string number;
    if (incoming) {
      // An incoming call selects the account from its own data and the number is then read from
      // the session; an outgoing call goes the other way, from its number to the account.
      tCustomMTF5Steps::SelectAccountOfIncomingCall(*this, call);
      number = tarSession_->AccountNumber();
    } else {
      number = call->GetNumber();
      ReadAccountByNumber(number);
    }
    // An outgoing number is always a candidate for the local phones; an incoming one only while
    // the host parameter is 1, which is also its default. A number already in the list is not
    // added twice. With 22 and 33 in the list, a new 11 goes to the front and gives 11, 22, 33, so
    // later reads of the first number find it.
    const bool merge = HostParamInt(PT_PARAM_MERGE_A_NUMBER, 1) == 1 || !incoming;
    if (!number.empty() && merge && !ItemsMissingFrom(number, locPhones_).empty()) {
      std::vector<std::string> phones = CommaItems(locPhones_);
      phones.insert(phones.begin(), number);
      SetLocPhones(CommaTextOf(phones));
    }
  }
  RefreshForm();
}

void tCustomMTF5::CallDetached(tRMTCall* call) {
  const char letter = SideLetter(call);
  if (letter == 'A') {
    CloseATariff(talkDuration_, {}, false);
    // An incoming call chose the account by its own data, so once it leaves and no connection
    // exists, the account is selected again from the first local phone.
    if (!tCustomMTF5Steps::HasConnection(*this) && call->GetIncoming())
      ReadAccountByNumber(FirstNumber(locPhones_));
  } else if (letter == 'B') {
    CloseBTariff(talkDuration_, GetServiceCodes(), false);
  }
}

void tCustomMTF5::CallChanged(tRMTCall* call, int32_t) {
  const char letter = SideLetter(call);
  if (letter == 'A') {
    CloseATariff(talkDuration_, {}, false);
    // Unlike CallDetached, this reads the account again whatever the call's direction and whether
    // or not a connection exists.
    ReadAccountByNumber(FirstNumber(locPhones_));
  } else if (letter == 'B') {
    CloseBTariff(talkDuration_, GetServiceCodes(), false);
  }
}

void tCustomMTF5Steps::PassCountersToSide(tCustomMTF5& blank, char letter, tRMTCall* call) {
  tBlankTarService* service = SideOf(blank, letter).Service();
  if (service == nullptr)
    return;
  // If the counters can't be read, the service keeps those it had.
  if (const std::optional<tCallCounters> counters = CountersOf(call))
    service->SetCounters(*counters);
}

void tCustomMTF5::CallProgress(tRMTCall* call) {
  const char letter = SideLetter(call);
  if (letter != kNoSide)
    tCustomMTF5Steps::PassCountersToSide(*this, letter, call);
}

void tCustomMTF5::CallInfoChanged(tRMTCall* call) {
  if (SideLetter(call) != 'A')
    return;
  StoreFormData();
  ReadAccountByNumber(call->GetNumber());
  RefreshForm();
}

// Continues charging when a side reconnects after talk time has already been counted. The side's
// own service is started on the new channel and brought up to talkDuration_, then the other side
// is brought to the same second. The side must already have a service, since it is dereferenced
// here; CallConnected comes here only after StartATariff or StartBTariff succeeded. False means a
// step failed or no paid time is left.
bool tCustomMTF5Steps::ResumeTalk(tCustomMTF5& blank, char letter, tRMTCall* call, TDateTime tariffTime) {
  const bool isA = letter == 'A';
  tBlankTarService& own = *SideOf(blank, letter).Service();
  const char otherLetter = isA ? 'B' : 'A';
  const std::string ownCodes = isA ? std::string() : blank.GetServiceCodes();
  const std::string tariffNumber = isA ? blank.GetATariffNumber() : blank.GetBTariffNumber();
  if (!own.Start(call->GetChannel(), 0, true, ownCodes, tariffNumber, tariffTime) ||
      !own.Update(blank.talkDuration_, true, false, 0, ownCodes))
    return false;
  tBlankTarService* running = SideOf(blank, otherLetter).Service();
  // A service still in the created state has not begun charging, so it is passed over and does not
  // fail the resume.
  if (running != nullptr && running->State() != kServiceCreated &&
      !running->Update(blank.talkDuration_, true, true, 0, CodesOf(blank, otherLetter)))
    return false;
  return blank.GetMaxDuration().seconds > 0;
}

bool tCustomMTF5::CallConnected(tRMTCall* call) {
  tRMTBlank::CallConnected(call);
  // Taken before any tariff is closed or started, so the connect time and a resumed service share
  // one moment.
  const TDateTime tariffTime = GetTariffTime();
  const char letter = SideLetter(call);
  if (letter == 'B') {
    autoDialB_ = false;
    // What is left of an earlier attempt is closed before the new one is counted.
    CloseBTariff(talkDuration_, GetServiceCodes(), true);
    if (!HasCall('B') || !StartBTariff())
      return false;
    // On a first connection only the moment is noted and the order must have at least some paid
    // time; the resume path is for a talk that already has seconds.
    if (talkDuration_ <= 0) {
      connectTime_ = tariffTime;
      return GetMaxDuration().seconds > 0;
    }
    return tCustomMTF5Steps::ResumeTalk(*this, 'B', call, tariffTime);
  }
  if (letter == 'A') {
    autoDialA_ = false;
    CloseATariff(talkDuration_, {}, true);
    const std::string aNumber = GetANumber();
    // The account is selected again only when the A number differs from the order's own phone.
    if (aNumber != GetOwnPhone())
      ReadAccountByNumber(aNumber);
    if (!HasCall('A') || !StartATariff())
      return false;
    if (talkDuration_ <= 0)
      return true;
    return tCustomMTF5Steps::ResumeTalk(*this, 'A', call, tariffTime);
  }
  return true;
}

void tCustomMTF5Steps::StopSidesOnRelease(tCustomMTF5& blank, char letter, tRMTCall* call) {
  // A call that still has a talk state stops nothing.
  if (call->GetTalkState() != 0)
    return;
  const int32_t callState = call->GetState();
  // B is handled before A. A started service is stopped on both sides, whichever call was
  // released, but one merely created is closed only on the released side. If A is released while B
  // is started and A is only created, B is stopped and A is closed.
  for (const char sideLetter : {'B', 'A'}) {
    const tBlankTarService* service = SideOf(blank, sideLetter).Service();
    if (service == nullptr)
      continue;
    if (service->State() == kServiceStarted)
      StopSideTariff(blank, sideLetter, callState);
    else if (sideLetter == letter && service->State() == kServiceCreated)
      CloseSideTariff(blank, sideLetter, 0, {}, true);
  }
}

// Returns true only if the call was really dropped. Incoming calls, service numbers and kept
// channel kinds stay, and so does a call without a channel when the caller needs one.
bool tCustomMTF5::DropBCallForNewDestination(bool needsChannel) {
  tRMTCall* call = GetCall('B');
  if (call == nullptr)
    return false;
  const int32_t channel = call->GetChannel();
  if (needsChannel && channel < 0)
    return false;
  if (call->GetIncoming())
    return false;
  const std::optional<tDialAddress> address = call->GetDialAddress();
  if (address && address->IsServiceNumber())
    return false;
  if (IsKeptChannelKind(GetChannelText(channel, kChannelKind)))
    return false;
  call->Drop();
  return true;
}

void tCustomMTF5::RedirectBCall() {
  tRMTCall* call = GetCall('B');
  if (call == nullptr)
    return;
  const std::optional<tDialAddress> first = GetDialAddressList('B').GetAddress(0);
  // With an empty B list the call keeps its present address.
  if (!first)
    return;
  call->SetDialAddress(first);
  call->SetOption(0);
}

void tCustomMTF5Steps::ReleaseACall(tCustomMTF5& blank, tRMTCall* call) {
  const int32_t callState = call->GetState();
  if (callState != kCallStateCleared && callState != kCallStateNone)
    return;
  if (HostParamInt(PT_PARAM_AUTO_ARCHIVE, 0) == 1 && HasConnection(blank) && blank.talkDuration_ > 0) {
    // Archiving settles both sides itself, so the redial address and the steps after it are
    // skipped.
    blank.Archive(0);
    return;
  }
  // The call is pointed back at the first A address before it may be dropped.
  call->SetDialAddress(blank.GetDialAddressList('A').GetAddress(0));
  tRMTCall* callB = blank.GetCall('B');
  if (blank.talkDuration_ > 0 && callB != nullptr && callB->GetTalkState() == 2 &&
      blank.GetACostPerMinute() > 0)
    blank.CloseCallTariff(call, blank.bSide_.Service());
  if (!call->GetIncoming())
    ReleaseByChannelKind(call, PT_PARAM_DROP_A_BY_CHANNEL);
}

void tCustomMTF5::CallReleased(tRMTCall* call) {
  const char letter = SideLetter(call);
  if (letter == kNoSide)
    return;
  // Counters go first, so that the services hold the call's last figures before they are stopped
  // or closed.
  tCustomMTF5Steps::PassCountersToSide(*this, letter, call);
  tCustomMTF5Steps::StopSidesOnRelease(*this, letter, call);
  if (letter == 'B')
    ReleaseByChannelKind(call, PT_PARAM_DROP_B_BY_CHANNEL);
  else
    tCustomMTF5Steps::ReleaseACall(*this, call);
}

bool tCustomMTF5::CanConnectCalls() {
  if (!tRMTBlank::CanConnectCalls())
    return false;
  tRMTCall* callA = GetCall('A');
  if (callA == nullptr || GetCall('B') == nullptr)
    return false;
  const tBlankTarService* serviceB = bSide_.Service();
  const bool bAlive =
      serviceB != nullptr && serviceB->State() >= kServiceCreated && serviceB->State() <= kServiceFinal;
  // With a service on A, both sides must be in the same state unless no talk time has been
  // counted. bAlive is tested first, which keeps a missing B service from being dereferenced.
  if (const tBlankTarService* serviceA = aSide_.Service())
    return bAlive && (serviceA->State() == serviceB->State() || talkDuration_ == 0);
  // Without a service on A, only an incoming A call may be connected.
  return callA->GetIncoming() && bAlive;
}

} // namespace pt
