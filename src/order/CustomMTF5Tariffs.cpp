// The tariff service kept for each side of an order's talk: opening it for the side's call,
// recording why it stopped, and closing it into the side's sum.
#include "order/CustomMTF5.h"
#include "order/CustomMTF5Steps.h"

#include "frame/RMTCall.h"
#include "frame/RMTConn.h"
#include "frame/RMTSession.h"
#include "order/RunningTariff.h"

namespace pt {

std::string tCustomMTF5Steps::CodesOf(tCustomMTF5& blank, char letter) {
  return letter == 'B' ? blank.GetServiceCodes() : std::string();
}

// Empty without a tariff session, so it can be asked for at any time.
std::string tCustomMTF5Steps::TariffErrorText(tCustomMTF5& blank) {
  return blank.tarSession_ ? blank.tarSession_->LastErrorText() : std::string();
}

bool tCustomMTF5Steps::HasConnection(tCustomMTF5& blank) { return blank.GetConnection() != nullptr; }

// Builds the query from the blank's state at this moment and creates the service with it. A
// service that comes up failed is not handed on: the session's error text goes to LastError while
// the service still exists, then the caller gets null and the service is destroyed on return.
std::unique_ptr<tBlankTarService> tCustomMTF5::CreateTarService(const std::string& number,
                                                                const std::string& tariffNumber, bool isA,
                                                                int32_t channel, const std::string& codes) {
  tCreateServiceQuery query;
  query.side = isA ? kTarSideA : kTarSideB;
  query.serviceType = tarServiceType_;
  query.time = Now();
  query.tariffNumber = tariffNumber;
  query.codes = codes;
  query.callId = channel;
  query.number = number;
  auto service = std::make_unique<tBlankTarService>(*this, query);
  if (service->State() != kServiceFailed)
    return service;
  SetLastError(tCustomMTF5Steps::TariffErrorText(*this));
  return nullptr;
}

// Side A opens without service codes and only with a call attached; otherwise the result is false
// and no error is shown.
bool tCustomMTF5::StartATariff() {
  tRMTCall* call = GetCall('A');
  if (call == nullptr)
    return false;
  const std::string number = call->GetNumber();
  const bool created =
      aSide_.Open(CreateTarService(number, GetATariffNumber(), true, call->GetChannel(), {}));
  if (created) {
    call->SetOption(0);
    talkANumber_ = number;
    // Lack of money does not undo the start: the message is set, but the service stays open and
    // the result stays true. Zero and negative limits both count, -1 included.
    if (GetMaxDuration().seconds <= 0)
      SetLastError("Недостаточно денег для разговора!");
  }
  ShowLastError();
  return created;
}

bool tCustomMTF5::StartBTariff() {
  tRMTCall* call = GetCall('B');
  if (call == nullptr)
    return false;
  const bool created = bSide_.Open(
      CreateTarService(call->GetNumber(), GetBTariffNumber(), false, call->GetChannel(), GetServiceCodes()));
  if (created) {
    call->SetOption(0);
    // Side A keeps the number of its call; side B keeps the blank's own B number.
    talkBNumber_ = GetBNumber();
  }
  ShowLastError();
  return created;
}

// Uses the blank's talkDuration_ and current codes, while CloseSideTariff takes seconds and codes
// from its caller. In both, a true result from the side copies the session's error text to
// LastError.
void tCustomMTF5Steps::StopSideTariff(tCustomMTF5& blank, char letter, int32_t reason) {
  if (SideOf(blank, letter).Stop(reason, blank.talkDuration_, CodesOf(blank, letter)))
    blank.SetLastError(TariffErrorText(blank));
}

void tCustomMTF5::StopATariff(int32_t reason) { tCustomMTF5Steps::StopSideTariff(*this, 'A', reason); }
void tCustomMTF5::StopBTariff(int32_t reason) { tCustomMTF5Steps::StopSideTariff(*this, 'B', reason); }

void tCustomMTF5Steps::CloseSideTariff(tCustomMTF5& blank, char letter, int32_t seconds,
                                       const std::string& codes, bool abnormal) {
  if (SideOf(blank, letter).Close(seconds, codes, abnormal))
    blank.SetLastError(TariffErrorText(blank));
}

void tCustomMTF5::CloseATariff(int32_t seconds, const std::string& codes, bool abnormal) {
  tCustomMTF5Steps::CloseSideTariff(*this, 'A', seconds, codes, abnormal);
}

void tCustomMTF5::CloseBTariff(int32_t seconds, const std::string& codes, bool abnormal) {
  tCustomMTF5Steps::CloseSideTariff(*this, 'B', seconds, codes, abnormal);
}

void tCustomMTF5::UpdateTariffs() {
  bSide_.Update(talkDuration_, tCustomMTF5Steps::CodesOf(*this, 'B'));
  aSide_.Update(talkDuration_, {});
}

// Does nothing for a call without a channel or with talk state 0. The counters are stamped before
// the call is released; a null service skips only the stamping.
void tCustomMTF5::CloseCallTariff(tRMTCall* call, tBlankTarService* service) {
  if (call == nullptr || call->GetChannel() < 0 || call->GetTalkState() == 0)
    return;
  if (service != nullptr)
    service->StampCounters();
  call->Release();
}

// Only a hand-over value of exactly 1 attaches the call to the session; without a session nothing
// happens.
void tCustomMTF5::HandOverACall() {
  tRMTCall* call = GetCall('A');
  if (call == nullptr || call->GetHandOver() != 1)
    return;
  if (tRMTSession* session = GetSession())
    session->AttachCall(call);
}

} // namespace pt
