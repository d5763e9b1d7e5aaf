#pragma once
// The tariff service of one side of a talk: opened for a call when the object
// is made, then started, updated while the talk runs and closed at its end. It
// keeps the running sum and the longest talk the account still allows.

#include "blank/RMTBlank.h"
#include "frame/RMTCall.h"
#include "rtl/DateTime.h"
#include "tariff/ServiceRecords.h"
#include "tariff/TariffRequest.h"

#include <cstdint>
#include <string>

namespace pt {

// Service states.
inline constexpr std::uint8_t kServiceFailed = 0;
inline constexpr std::uint8_t kServiceCreated = 1;
inline constexpr std::uint8_t kServiceStarted = 2;
inline constexpr std::uint8_t kServiceFinal = 3; // started, last updated with the final flag

class tBlankTarService {
public:
  // Create: opens the service (its time is cut to the second). On failure
  // the service stays in state 0 and the caller discards it.
  tBlankTarService(tRMTBlank& blank, const tCreateServiceQuery& query);

  tBlankTarService(const tBlankTarService&) = delete;
  tBlankTarService& operator=(const tBlankTarService&) = delete;

  // Only a created service can be started; connected: the talk already runs.
  bool Start(std::int32_t callId, std::int32_t value, bool connected, const std::string& codes,
             const std::string& tariffNumber, TDateTime time);
  // Only a started service is updated. A repetition of the last non-final
  // update (same seconds, codes and extra, not forced) answers the last
  // result without asking again.
  bool Update(std::int32_t seconds, bool final, bool force, std::int32_t extra, const std::string& codes);
  // Closes the service in any state, with the call's tariff data.
  bool Close(std::int32_t seconds, std::int32_t reason, std::int32_t value, const std::string& codes);
  // The call's tariff data as the call query answers it, handed on when the
  // service is closed.
  void SetCounters(const tCallCounters& counters);
  // Marks the call's tariff data with the current time (before a connected call is released).
  void StampCounters();

  std::uint8_t State() const { return state_; }
  std::int32_t Handle() const { return handle_; }
  std::int32_t TariffStep() const { return tariffStep_; }
  std::int32_t MaxSeconds() const { return limits_.maxSeconds; }
  std::int64_t Sum() const { return sum_; }
  const std::string& LastCodes() const { return lastCodes_; }

private:
  struct tLastUpdate {
    std::int32_t seconds = -1;
    bool final = false;
    std::string codes;
    std::int32_t extra = 0;
    bool result = false;
  };

  tTariffOutcome Send(std::int32_t number, tTariffRecord& record);
  bool RepeatsLastUpdate(std::int32_t seconds, bool final, bool force, std::int32_t extra,
                         const std::string& codes) const;

  tRMTBlank& blank_;
  std::int32_t handle_ = 0;
  std::int32_t tariffStep_ = 0;
  tServiceLimits limits_;
  TDateTime refTime_ = 0;
  TDateTime lastAnswer_ = 0;
  std::uint8_t state_ = kServiceFailed;
  std::int64_t sum_ = 0;
  std::int32_t keptAnswer_ = -1;
  tServiceCounters counters_;
  tLastUpdate lastUpdate_;
  std::string lastCodes_;
};

} // namespace pt
