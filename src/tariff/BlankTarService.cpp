/*
 * Takes one tariff service from creation through start and updates to closing, encoding a request
 * at each step and decoding the answer from the same record. The state set by one step decides
 * whether Start and Update may send anything, while Close sends in any state. The time of the last
 * successful step is carried in refTime_ from creation into updates and closing, and a refused
 * request leaves the state, limits and sum as they were.
 */
#include "tariff/BlankTarService.h"

#include "tariff/TariffTime.h"

#include <pt/plugin_api.h>

namespace pt {

namespace {

// The start time that tells the tariff subsystem the talk is already running.
constexpr TDateTime kAlreadyConnected = -1.0;

} // namespace

tBlankTarService::tBlankTarService(tRMTBlank& blank, const tCreateServiceQuery& query)
    : blank_(blank), lastAnswer_(Now()) {
  tCreateServiceQuery sent = query;
  sent.time = CutToSecond(query.time);
  tTariffRecord record = EncodeCreateService(sent);
  if (!Send(PT_REQ_TAR_SERVICE_CREATE, record).ok())
    return;
  const tCreatedService created = DecodeCreatedService(record.view());
  handle_ = created.handle;
  tariffStep_ = created.tariffStep;
  limits_ = created.limits;
  state_ = kServiceCreated;
  refTime_ = sent.time;
  lastAnswer_ = Now();
}

tTariffOutcome tBlankTarService::Send(std::int32_t number, tTariffRecord& record) {
  return SendTariffRequest(blank_.GetDatabaseKey(), number, record);
}

bool tBlankTarService::Start(std::int32_t callId, std::int32_t value, bool connected,
                             const std::string& codes, const std::string& tariffNumber, TDateTime time) {
  // A refused start leaves the state at created, so Start may be tried again; after a success a
  // second call returns false.
  if (state_ != kServiceCreated)
    return false;
  const TDateTime startTime = connected ? kAlreadyConnected : CutToSecond(Now());
  tTariffRecord record =
      EncodeStartService({handle_, startTime, callId, CutToSecond(time), value, tariffNumber, codes});
  if (!Send(PT_REQ_TAR_SERVICE_START, record).ok())
    return false;
  state_ = kServiceStarted;
  limits_ = DecodeStartedService(record.view());
  lastAnswer_ = Now();
  lastCodes_ = codes;
  return true;
}

bool tBlankTarService::RepeatsLastUpdate(std::int32_t seconds, bool final, bool force, std::int32_t extra,
                                         const std::string& codes) const {
  // The final flag of either update rules out a repetition, so a final update is sent even when
  // its numbers match the last one.
  return !force && !final && !lastUpdate_.final && seconds == lastUpdate_.seconds &&
         codes == lastUpdate_.codes && extra == lastUpdate_.extra;
}

bool tBlankTarService::Update(std::int32_t seconds, bool final, bool force, std::int32_t extra,
                              const std::string& codes) {
  if (state_ != kServiceStarted && state_ != kServiceFinal)
    return false;
  if (RepeatsLastUpdate(seconds, final, force, extra, codes))
    return lastUpdate_.result;
  const TDateTime time = CutToSecond(Now());
  // The request carries both the new time and the previous refTime_: for a service created at
  // 12:00:00 and first updated at 12:01:00 it holds both times, and 12:01:00 is the reference for
  // the next update.
  tTariffRecord record = EncodeUpdateService({handle_, seconds, time, final, refTime_, codes, extra});
  const bool ok = Send(PT_REQ_TAR_SERVICE_UPDATE, record).ok();
  // Stored before the failure check, so repeating a refused update returns false without a new
  // request unless force is set.
  lastUpdate_ = {seconds, final, codes, extra, ok};
  if (!ok)
    return false;
  const tUpdatedService updated = DecodeUpdatedService(record.view());
  refTime_ = time;
  state_ = final ? kServiceFinal : kServiceStarted;
  limits_ = updated.limits;
  sum_ = updated.sum;
  keptAnswer_ = updated.kept;
  lastAnswer_ = Now();
  return true;
}

bool tBlankTarService::Close(std::int32_t seconds, std::int32_t reason, std::int32_t value,
                             const std::string& codes) {
  // The talk ended where the last update left it: close at that update's time.
  const TDateTime time = seconds == lastUpdate_.seconds ? refTime_ : CutToSecond(Now());
  // The missing time is filled in on a copy, so counters_ itself stays unstamped and a later Close
  // attempt takes a fresh time.
  tServiceCounters counters = counters_;
  if (counters.time == 0)
    counters.time = CutToSecond(Now());
  tTariffRecord record = EncodeCloseService({handle_, seconds, time, reason, value, codes, counters});
  if (!Send(PT_REQ_TAR_SERVICE_CLOSE, record).ok())
    return false;
  const tClosedService closed = DecodeClosedService(record.view());
  sum_ = closed.sum;
  keptAnswer_ = closed.kept;
  lastAnswer_ = Now();
  lastCodes_ = codes;
  return true;
}

// Replaces the whole structure, including a time set by StampCounters, so the stamp has to come
// after this call.
void tBlankTarService::SetCounters(const tCallCounters& counters) {
  counters_ = {counters.third, counters.fourth, counters.second};
}

void tBlankTarService::StampCounters() { counters_.time = Now(); }

} // namespace pt
