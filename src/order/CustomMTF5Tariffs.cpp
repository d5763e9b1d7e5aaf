// The tariff service kept for each side of an order's talk: opening it for the side's call,
// recording why it stopped, and closing it into the side's sum.
#include "order/CustomMTF5.h"

#include "frame/RMTCall.h"
#include "frame/RMTConn.h"
#include "frame/RMTSession.h"
#include "order/RunningTariff.h"

namespace pt {

namespace {

// Added to a side's stop reason when its service is closed because something went wrong.
constexpr int32_t kAbnormalClose = 501;

} // namespace

tCustomMTF5::tTariffSide tCustomMTF5::SideOf(char letter) {
  if (letter == 'A')
    return {aTarService_, aStopReason_, aSum_, false};
  return {bTarService_, bStopReason_, bSum_, true};
}

std::string tCustomMTF5::CodesOf(const tTariffSide &side) {
  return side.carriesCodes ? GetServiceCodes() : std::string();
}

std::string tCustomMTF5::TariffErrorText() {
  return tarSession_ ? tarSession_->LastErrorText() : std::string();
}

bool tCustomMTF5::HasConnection() { return GetConnection() != nullptr; }

std::unique_ptr<tBlankTarService> tCustomMTF5::CreateTarService(const std::string &number,
                                                                const std::string &tariffNumber, bool isA,
                                                                int32_t channel, const std::string &codes) {
  CreateServiceQuery query;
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
  SetLastError(TariffErrorText());
  return nullptr;
}

bool tCustomMTF5::StartATariff() {
  tRMTCall *call = GetCall('A');
  if (call == nullptr)
    return false;
  const std::string number = call->GetNumber();
  aTarService_ = CreateTarService(number, GetATariffNumber(), true, call->GetChannel(), {});
  aStopReason_ = 0;
  const bool created = aTarService_ != nullptr;
  if (created) {
    call->SetOption(0);
    talkANumber_ = number;
    if (GetMaxDuration().seconds <= 0)
      SetLastError("Недостаточно денег для разговора!");
  }
  ShowLastError();
  return created;
}

bool tCustomMTF5::StartBTariff() {
  tRMTCall *call = GetCall('B');
  if (call == nullptr)
    return false;
  bTarService_ = CreateTarService(call->GetNumber(), GetBTariffNumber(), false, call->GetChannel(),
                                  GetServiceCodes());
  bStopReason_ = 0;
  const bool created = bTarService_ != nullptr;
  if (created) {
    call->SetOption(0);
    talkBNumber_ = GetBNumber();
  }
  ShowLastError();
  return created;
}

void tCustomMTF5::StopSideTariff(tTariffSide side, int32_t reason) {
  tBlankTarService *service = side.service.get();
  if (IsRunning(service)) {
    side.stopReason = reason;
    service->Update(talkDuration_, false, false, 0, CodesOf(side));
  } else if (service != nullptr && service->State() == kServiceCreated) {
    service->Close(0, reason, 0, {});
    side.service.reset();
  } else {
    return;
  }
  SetLastError(TariffErrorText());
}

void tCustomMTF5::StopATariff(int32_t reason) { StopSideTariff(SideOf('A'), reason); }
void tCustomMTF5::StopBTariff(int32_t reason) { StopSideTariff(SideOf('B'), reason); }

void tCustomMTF5::CloseSideTariff(tTariffSide side, int32_t seconds, const std::string &codes,
                                  bool abnormal) {
  if (!side.service)
    return;
  const int32_t reason = side.stopReason + (abnormal ? kAbnormalClose : 0);
  // A service that never started has no talk to charge.
  if (side.service->State() == kServiceCreated)
    side.service->Close(0, reason, 0, {});
  else
    side.service->Close(seconds, reason, 0, codes);
  side.sum += side.service->Sum();
  side.service.reset();
  SetLastError(TariffErrorText());
}

void tCustomMTF5::CloseATariff(int32_t seconds, const std::string &codes, bool abnormal) {
  CloseSideTariff(SideOf('A'), seconds, codes, abnormal);
}

void tCustomMTF5::CloseBTariff(int32_t seconds, const std::string &codes, bool abnormal) {
  CloseSideTariff(SideOf('B'), seconds, codes, abnormal);
}

void tCustomMTF5::UpdateTariffs() {
  if (IsRunning(bTarService_.get()))
    bTarService_->Update(talkDuration_, false, true, 0, GetServiceCodes());
  if (IsRunning(aTarService_.get()))
    aTarService_->Update(talkDuration_, false, true, 0, {});
}

void tCustomMTF5::CloseCallTariff(tRMTCall *call, tBlankTarService *service) {
  if (call == nullptr || call->GetChannel() < 0 || call->GetTalkState() == 0)
    return;
  if (service != nullptr)
    service->StampCounters();
  call->Release();
}

void tCustomMTF5::HandOverACall() {
  tRMTCall *call = GetCall('A');
  if (call == nullptr || call->GetHandOver() != 1)
    return;
  if (tRMTSession *session = GetSession())
    session->AttachCall(call);
}

} // namespace pt
