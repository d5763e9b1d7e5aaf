#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rtl/Money.h"
#include "tariff/BlankTarService.h"

namespace pt {

// One side of an order's talk as the tariff sees it: the service that charges the side while
// its call talks, why that service stopped, and the money the side was charged by the
// services already closed (the order's A or B sum). Its sums are clamped at the money limits.
class tTariffSide {
public:
  tBlankTarService* Service() const { return service_.get(); }
  // The service counts the talk: it was started, final update or not.
  bool IsRunning() const;
  void SetStopReason(int32_t reason) { stopReason_ = reason; }
  int64_t Sum() const { return sum_; }
  void SetSum(int64_t money) { sum_ = money; }
  void AddToSum(int64_t money) { sum_ = AddMoney(sum_, money); }
  // The closed services' sum and what the running one has charged so far.
  int64_t CurrentSum() const;
  // Nothing charged yet: no closed sum and nothing on the service.
  bool IsUncharged() const;

  // Takes a newly opened service, or none when the tariff refused one; a new service has no
  // stop reason yet. Whether there is a service now.
  bool Open(std::unique_ptr<tBlankTarService> service);
  // Records why a running service ended and reports the talk so far once more, without closing
  // it; a service that never started is closed and dropped. False when there was none of either.
  bool Stop(int32_t reason, int32_t talkSeconds, const std::string& codes);
  // Closes the service into the side's sum and frees it; a service that never started charges
  // no talk. abnormal adds 501 to the stop reason. False when there was no service.
  bool Close(int32_t seconds, const std::string& codes, bool abnormal);
  // A forced update of a running service with the talk so far.
  void Update(int32_t talkSeconds, const std::string& codes);
  // Forgets the service without a request: the host closes what it opened.
  void Drop() { service_.reset(); }

private:
  std::unique_ptr<tBlankTarService> service_;
  int32_t stopReason_ = 0;
  int64_t sum_ = 0;
};

} // namespace pt
