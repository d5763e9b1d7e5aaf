/*
 * Follows one side's tariff service from opening to closing and gathers its charges. Stop on a
 * running service only notes the reason and reports the talk; Close then sends that reason and
 * moves the charge into the side's sum.
 */
#include "order/TariffSide.h"

#include "order/RunningTariff.h"

namespace pt {

namespace {

// Added to a side's stop reason when its service is closed because something went wrong.
constexpr int32_t kAbnormalClose = 501;

} // namespace

bool tTariffSide::IsRunning() const { return pt::IsRunning(service_.get()); }

int64_t tTariffSide::CurrentSum() const { return AddMoney(sum_, IsRunning() ? service_->Sum() : 0); }

bool tTariffSide::IsUncharged() const { return sum_ == 0 && (!service_ || service_->Sum() == 0); }

bool tTariffSide::Open(std::unique_ptr<tBlankTarService> service) {
  service_ = std::move(service);
  stopReason_ = 0;
  return service_ != nullptr;
}

bool tTariffSide::Stop(int32_t reason, int32_t talkSeconds, const std::string& codes) {
  if (IsRunning()) {
    stopReason_ = reason;
    service_->Update(talkSeconds, false, false, 0, codes);
    return true;
  }
  if (service_ && service_->State() == kServiceCreated) {
    // Never started, so it is closed with zero seconds and nothing is added to the sum.
    service_->Close(0, reason, 0, {});
    service_.reset();
    return true;
  }
  return false;
}

bool tTariffSide::Close(int32_t seconds, const std::string& codes, bool abnormal) {
  if (!service_)
    return false;
  // A stop reason of 3 is sent as 504 after an abnormal end.
  const int32_t reason = stopReason_ + (abnormal ? kAbnormalClose : 0);
  if (service_->State() == kServiceCreated)
    service_->Close(0, reason, 0, {});
  else
    service_->Close(seconds, reason, 0, codes);
  // Read after closing and before the service is freed.
  AddToSum(service_->Sum());
  service_.reset();
  return true;
}

void tTariffSide::Update(int32_t talkSeconds, const std::string& codes) {
  if (IsRunning())
    service_->Update(talkSeconds, false, true, 0, codes);
}

} // namespace pt
