// The talk of an order: its start on both calls, whether it may go on, the moment charging
// starts, and how it ends.
#include "order/CustomMTF5.h"

#include "frame/HostLink.h"
#include "frame/RMTCall.h"
#include "frame/RMTConn.h"

#include <pt/plugin_api.h>

namespace pt {

namespace {

// Kinds of a finished talk.
constexpr int32_t kTalkFinishedNormally = 1;
// TalkFinished skips the tariff update for this kind, and FinishTalkCalls leaves both calls alone.
constexpr int32_t kTalkFinishedUncharged = 2;
// TalkFinished turns a normal finish into this kind when the talk lasted exactly the maximum
// duration.
constexpr int32_t kTalkUsedUpMoney = 3;

// Final call states handed to the host.
constexpr int32_t kFinalStateNormal = 4;
constexpr int32_t kFinalStateNoMoney = 9;

// Stop reasons of a side.
constexpr int32_t kStopChecked = 9;
constexpr int32_t kStopFinished = 8;

// TalkStarted takes a negative timer as none set.
constexpr int32_t kNoTimer = -1;

bool IsTalking(tRMTCall* call) { return call->GetTalkState() != 0; }

} // namespace

// Each side is handled by its own state: a call already talking gets its tariff started, one not
// yet talking gets the host's timer.
void tCustomMTF5::TalkStarted() {
  tRMTCall* callA = GetCall('A');
  tRMTCall* callB = GetCall('B');
  if (callA != nullptr) {
    callA->SetTimer(kNoTimer);
    // An incoming A call gets no A-side tariff, a rule that CanTalk and TalkCheck follow as well.
    if (!IsTalking(callA))
      callA->SetTimer(HostParamInt(PT_PARAM_CALL_TIMER_A, kNoTimer));
    else if (!callA->GetIncoming() && !aSide_.Service())
      StartATariff();
  }
  if (callB != nullptr) {
    if (!IsTalking(callB))
      callB->SetTimer(HostParamInt(PT_PARAM_CALL_TIMER_B, kNoTimer));
    else if (!bSide_.Service())
      StartBTariff();
  }
  connectTime_ = Now();
  // Automatic dialling is switched off only for calls whose timer is set.
  for (tRMTCall* call : {callA, callB})
    if (call != nullptr && call->GetTimer() >= 0)
      call->SetAutoDial(0);
}

// This is more than a query: a missing tariff is started here, and the talk is refused if that
// fails.
bool tCustomMTF5::CanTalk() {
  if (GetCall('B') == nullptr || (!bSide_.Service() && !StartBTariff()))
    return false;
  tRMTCall* callA = GetCall('A');
  if (callA == nullptr)
    return false;
  if (!callA->GetIncoming() && !aSide_.Service() && !StartATariff())
    return false;
  // Equality still passes. With 600 seconds ordered and 900 allowed, the limit is 600.
  return GetAllowedDuration() >= talkDuration_;
}

// The B side must have a tariff; the A side needs one only when its call is outgoing. Any failure
// on the way leads to the break below.
void tCustomMTF5::TalkCheck() {
  tRMTCall* callA = GetCall('A');
  bool ok = GetCall('B') != nullptr && bSide_.Service() && callA != nullptr &&
            (callA->GetIncoming() || aSide_.Service());
  // The charging moment is fixed by the first check that succeeds, and later checks reuse it.
  const TDateTime from = chargeStart_ != 0 ? chargeStart_ : Now();
  if (ok) {
    const std::string codes = GetServiceCodes();
    // Only a tariff still in the created state is started, so repeated checks go straight to the
    // update.
    if (bSide_.Service()->State() == kServiceCreated)
      ok = bSide_.Service()->Start(GetBChannel(), 0, false, codes, GetBTariffNumber(), from);
    // With no seconds talked and no services chosen there is nothing to update. The leading ok
    // keeps a tariff that failed to start from being updated.
    if (talkDuration_ > 0 || !codes.empty())
      ok = ok && bSide_.Service()->Update(talkDuration_, false, true, 0, codes);
    bSide_.SetStopReason(kStopChecked);
  }
  if (ok && aSide_.Service()) {
    if (aSide_.Service()->State() == kServiceCreated)
      aSide_.Service()->Start(GetAChannel(), 0, false, {}, GetATariffNumber(), from);
    if (talkDuration_ > 0)
      ok = aSide_.Service()->Update(talkDuration_, false, true, 0, {});
    aSide_.SetStopReason(kStopChecked);
  }
  if (!ok) {
    // An uncharged talk must not go on.
    if (tRMTConn* connection = GetConnection())
      connection->Break();
    // Leaving here keeps the charging start and the recorded numbers as the last successful check
    // left them.
    return;
  }
  chargeStart_ = from;
  // The numbers are recorded while the calls are attached, so GetNumberA, GetNumberB and the saved
  // state can give them afterwards.
  talkANumber_ = GetANumber();
  talkBNumber_ = GetBNumber();
  // The talk's start is set once; later checks do not move it.
  if (talkStart_ == 0)
    talkStart_ = chargeStart_;
  tRMTBlank::TalkCheck();
}

void tCustomMTF5::TalkEnded(uint8_t kind) {
  if (kind != kTalkFinishedNormally)
    return;
  // A missing B-side tariff counts as a failed update and breaks the connection, while the result
  // of the A-side update has no bearing on it.
  const bool bUpdated =
      bSide_.Service() && bSide_.Service()->Update(talkDuration_, false, true, 0, GetServiceCodes());
  if (aSide_.Service())
    aSide_.Service()->Update(talkDuration_, false, true, 0, {});
  if (!bUpdated)
    if (tRMTConn* connection = GetConnection())
      connection->Break();
}

void tCustomMTF5::TalkFinished(int32_t kind, uint8_t value) {
  talkEnd_ = Now();
  if (kind != kTalkFinishedUncharged)
    UpdateTariffs();
  // Only a side whose tariff is in the started state gets the finished reason; otherwise its
  // earlier reason stays.
  if (bSide_.Service() && bSide_.Service()->State() == kServiceStarted)
    bSide_.SetStopReason(kStopFinished);
  if (aSide_.Service() && aSide_.Service()->State() == kServiceStarted)
    aSide_.SetStopReason(kStopFinished);
  // With a maximum of 300 seconds, a normal finish at 300 becomes used-up money, while one at 299
  // stays normal.
  if (kind == kTalkFinishedNormally && GetMaxDuration().seconds == talkDuration_)
    kind = kTalkUsedUpMoney;
  FinishTalkCalls(kind, value);
}

// When the money is used up, A gets the no-money state and B is dropped only if it is outgoing.
// Kinds other than these two change neither call.
void tCustomMTF5::FinishTalkCalls(int32_t kind, uint8_t) {
  tRMTCall* callA = GetCall('A');
  tRMTCall* callB = GetCall('B');
  if (kind == kTalkFinishedNormally) {
    for (tRMTCall* call : {callA, callB})
      if (call != nullptr)
        call->SetFinalState(kFinalStateNormal);
  } else if (kind == kTalkUsedUpMoney) {
    if (callA != nullptr)
      callA->SetFinalState(kFinalStateNoMoney);
    if (callB != nullptr && !callB->GetIncoming())
      callB->Drop();
  }
}

void tCustomMTF5::TalkStopped() { connectTime_ = 0; }

void tCustomMTF5::TalkCancelled() {
  // The number cache is emptied even for a postponed or closed order, which the next check leaves
  // otherwise untouched.
  numberCache_.Clear();
  if (GetStatus() == bsPostponed || IsClosed())
    return;
  // With a positive current sum, neither the authorisation nor the form is refreshed, but the
  // connect time is still cleared.
  if (GetCurrentSum() <= 0) {
    tRMTCall* callA = GetCall('A');
    // The authorisation is renewed only while no A call is talking.
    if (GetAuthState() == kAuthActive && (callA == nullptr || !IsTalking(callA)))
      UpdateAuthorization(false);
    RefreshForm();
  }
  connectTime_ = 0;
}

} // namespace pt
