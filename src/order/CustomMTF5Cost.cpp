// Tariff questions of the order blank: the number forms the tariff prices, the cached cost and
// duration queries, the estimates shown on the form and the running sum.
#include "order/CustomMTF5.h"
#include "order/CustomMTF5Steps.h"

#include <algorithm>

#include "frame/DirectoryLookups.h"
#include "frame/HostLink.h"
#include "frame/RMTCall.h"
#include "order/CommaList.h"
#include "order/RunningTariff.h"
#include "rtl/Codec.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"
#include "rtl/Money.h"
#include "tariff/TariffTime.h"

namespace pt {

// ---- Number forms ----------------------------------------------------------------------------

TDateTime tCustomMTF5::GetTariffTime() {
  // Zero or less counts as unset. The start of the talk wins, then the connect time. Before either
  // exists the later of the processing time and now is used, so an order whose processing time has
  // passed is priced as of now.
  if (talkStart_ > 0)
    return talkStart_;
  if (connectTime_ > 0)
    return connectTime_;
  return std::max(GetProcTime(), Now());
}

std::string tCustomMTF5::GetATariffNumber() {
  const std::string number = GetANumber();
  return number.empty() ? std::string() : SplitAddress(number).first;
}

// A dialled subscriber call outranks the form's phones. With a destination code but no phone on
// the form, the result comes from prefix plus code and is not empty, so the settlement can still
// be priced, whereas GetNumberB gives nothing in that case.
std::string tCustomMTF5::GetBTariffNumber() {
  std::string number;
  if (tRMTCall* call = tCustomMTF5Steps::DialledSubscriberCall(*this, 'B')) {
    number = call->GetNumber();
    // A number the host knows by name is a local one of the called settlement.
    if (!destCode_.empty() && FindDialName(number) >= 0)
      number = tCustomMTF5Steps::WithDestCode(*this, number);
  } else {
    number = tCustomMTF5Steps::WithDestCode(*this, FirstNumber(destPhones_));
  }
  return SplitAddress(number).first;
}

// Conversions are remembered in numberCache_ under the trimmed number, and the tariff queries take
// only the first form. An empty number returns three empty forms and never reaches the cache.
tAddressParts tCustomMTF5::SplitAddress(std::string_view text) {
  const std::string number = Trim(text);
  if (number.empty())
    return {number, number, number};
  const int index = numberCache_.IndexOfName(number);
  if (index >= 0) {
    // Stored as third, first, second.
    const std::vector<std::string> forms = CommaItems(numberCache_.ValueFromIndex(index));
    // An entry with fewer than three items cannot be read back, so it is deleted and the number
    // converted afresh below.
    if (forms.size() >= 3)
      return {forms[1], forms[2], forms[0]};
    numberCache_.Delete(index);
  }
  // The tariff session's input zone takes precedence; the blank's own zone serves only while there
  // is no session.
  const int32_t zone = tarSession_ ? tarSession_->InputZone() : GetInputZone();
  // Each form starts as the number itself, so a form the conversion leaves untouched still holds a
  // usable number.
  tZoneNumbers forms{number, number, number};
  ConvertNumberForZone(zone, number, forms);
  forms.third = Trim(forms.third);
  // The order must match the reading above: forms a, b, c are stored as c, a, b and come back
  // through the indexes 1, 2, 0.
  numberCache_.SetValue(number, CommaTextOf({forms.third, forms.first, forms.second}));
  return {forms.first, forms.second, forms.third};
}

// ---- Cached tariff queries -------------------------------------------------------------------

bool tCustomMTF5Steps::CanAskTariff(tCustomMTF5& blank) {
  // The queries below dereference the cache and the session without another check, so each of them
  // has to pass this test first.
  return blank.tariffCache_ && blank.tarSession_ && HasDatabaseKey(blank);
}

// The cache is asked before the session, and the same reduced time goes into both the cache key
// and the question. Without a cache, session or database key the answer is kNoCost with error 0.
tCostAnswer tCustomMTF5::QueryCost(int32_t seconds, std::string_view number, int32_t sideFlag,
                                   std::string_view codes, TDateTime time) {
  if (!tCustomMTF5Steps::CanAskTariff(*this))
    return {kNoCost, 0};
  const TDateTime minute = TariffMinute(time);
  const tCostQuestion query{minute, seconds, number, codes, sideFlag};
  if (const tCostAnswer* cached = tariffCache_->Find(query))
    return *cached;
  // No time and no services cost nothing, so this is answered without troubling the session and is
  // not stored. Zero seconds with service codes still goes on to be priced.
  if (seconds <= 0 && codes.empty())
    return {0, 0};
  // Callers pass side 0 for B and 1 for A, which the session receives as 0 and 2.
  const tTarCost answer = tarSession_->AskCost(tarServiceType_, std::string(codes), sideFlag * 2, seconds, -1,
                                               std::string(number), minute);
  // An answer without an error is kept with error 0. Answers that carry an error are handed to the
  // cache as well.
  return tariffCache_->Store(query, {answer.cost, answer.error.value_or(0)});
}

tDurationAnswer tCustomMTF5::QueryMaxDurationA(std::string_view number, int32_t sideFlag,
                                               std::string_view codes, TDateTime time) {
  if (!tCustomMTF5Steps::CanAskTariff(*this))
    return {};
  const TDateTime minute = TariffMinute(time);
  const tMaxDurationAQuestion query{minute, number, codes, sideFlag};
  if (const tDurationAnswer* cached = tariffCache_->Find(query))
    return *cached;
  const tTarSeconds answer = tarSession_->AskMaxDurationA(tarServiceType_, std::string(codes), sideFlag * 2,
                                                          -1, std::string(number), minute);
  return tariffCache_->Store(query, {answer.seconds, answer.error.value_or(0)});
}

// Both sides go out in one question, because the limit depends on what they use up together. The
// service codes travel with side B only, and side A is sent without any.
tDurationAnswer tCustomMTF5::QueryMaxDuration(std::string_view bNumber, std::string_view aNumber,
                                              std::string_view codes, TDateTime time) {
  if (!tCustomMTF5Steps::CanAskTariff(*this))
    return {};
  const TDateTime minute = TariffMinute(time);
  const tMaxDurationQuestion query{minute, bNumber, codes, aNumber};
  if (const tDurationAnswer* cached = tariffCache_->Find(query))
    return *cached;
  const tSideQuery sideB{std::string(bNumber), std::string(codes), kTarSideB, -1};
  const tSideQuery sideA{std::string(aNumber), {}, kTarSideA, -1};
  const tTarSeconds answer = tarSession_->AskMaxDuration(tarServiceType_, sideB, sideA, minute);
  return tariffCache_->Store(query, {answer.seconds, answer.error.value_or(0)});
}

// ---- Durations -------------------------------------------------------------------------------

std::string tCustomMTF5Steps::PricedANumber(tCustomMTF5& blank) {
  // Only the duration queries use this rule. EstimateCost prices side A regardless, and
  // CurrentCost leaves that part out for an incoming call.
  tRMTCall* call = blank.GetCall('A');
  // The caller of an incoming A call pays nothing on side A.
  if (call != nullptr && call->GetIncoming())
    return {};
  return blank.GetATariffNumber();
}

// Only sides named in the call letters are considered, and sides whose tariff already runs are
// then taken out of the question. What is left is asked once and merged with the running B limit.
tMaxDuration tCustomMTF5::GetMaxDuration() {
  const std::string letters = GetCallLetters();
  std::string bNumber = letters.find('B') != std::string::npos ? GetBTariffNumber() : std::string();
  std::string aNumber =
      letters.find('A') != std::string::npos ? tCustomMTF5Steps::PricedANumber(*this) : std::string();
  std::string codes = GetServiceCodes();
  tMaxDuration result;
  // A running tariff knows its own side's limit; only the other side is asked.
  if (bSide_.IsRunning()) {
    // The codes are cleared along with the number because they belong to side B; left in, they
    // would be asked about again beside the running tariff.
    bNumber.clear();
    codes.clear();
    result.seconds = bSide_.Service()->MaxSeconds();
  }
  if (aSide_.IsRunning())
    aNumber.clear();
  // With nothing left to ask, for example when both sides are running, B's own limit is returned
  // and no reason is set.
  if (!bNumber.empty() || !aNumber.empty() || !codes.empty()) {
    const tDurationAnswer asked = QueryMaxDuration(bNumber, aNumber, codes, GetTariffTime());
    result.reason = asked.reason;
    // A negative limit means none is known yet, so the asked one replaces it. Otherwise the
    // smaller one stays: a running limit of 300 against 200 asked gives 200, against 500 it
    // remains 300.
    if (result.seconds < 0 || result.seconds >= asked.seconds)
      result.seconds = asked.seconds;
  }
  return result;
}

// Unlike GetMaxDuration this disregards running tariffs and always puts the whole question, with
// the B number taken whatever the call letters say.
int32_t tCustomMTF5::CalcMaxDuration() {
  const std::string aNumber = GetCallLetters().find('A') != std::string::npos
                                  ? tCustomMTF5Steps::PricedANumber(*this)
                                  : std::string();
  return QueryMaxDuration(GetBTariffNumber(), aNumber, GetServiceCodes(), GetTariffTime()).seconds;
}

// ---- Sums ------------------------------------------------------------------------------------

int64_t tCustomMTF5::GetCurrentSum() { return AddMoney(aSide_.CurrentSum(), bSide_.CurrentSum()); }

// Side B is priced first, together with the services. Side A is asked only if that gave no
// negative cost and an A number exists; otherwise the total keeps its initial value.
tCostEstimate tCustomMTF5::EstimateCost(int32_t seconds) {
  tCostEstimate estimate;
  if (GetAuthState() == kAuthNone)
    return estimate;
  const std::string codes = GetServiceCodes();
  const std::string bNumber = GetBTariffNumber();
  if (!bNumber.empty() || !codes.empty())
    estimate.bCost = QueryCost(seconds, bNumber, 0, codes, GetTariffTime()).cost;
  if (estimate.bCost >= 0 && !GetANumber().empty()) {
    // The codes are left empty here since side B has already priced them; passing them again would
    // count the services twice.
    const int64_t aCost = QueryCost(seconds, GetATariffNumber(), 1, {}, GetTariffTime()).cost;
    // A negative A cost becomes the total itself, so a failure is not hidden inside a sum. Costs
    // of 500 for B and 200 for A give 700.
    estimate.total = aCost >= 0 ? AddMoney(estimate.bCost, aCost) : aCost;
  }
  return estimate;
}

// The sum really charged wins once it is positive or the B service has left its created state,
// even if that sum is still zero. Until then the figure is an estimate.
int64_t tCustomMTF5::CurrentCost(int32_t seconds) {
  int64_t cost = GetCurrentSum();
  if (cost > 0 || (bSide_.Service() && bSide_.Service()->State() != kServiceCreated))
    return cost;
  const tCostEstimate estimate = EstimateCost(seconds);
  cost = estimate.bCost;
  tRMTCall* callA = GetCall('A');
  // With an incoming A call only the B part is shown. For B 500 and total 700 the result is 500
  // then, and 700 otherwise.
  if ((callA == nullptr || !callA->GetIncoming()) && estimate.total > 0)
    cost = estimate.total;
  // Negative costs stand for failed queries and are shown as zero.
  return std::max<int64_t>(cost, 0);
}

int64_t tCustomMTF5::GetACostPerMinute() { return QueryCost(60, GetOwnPhone(), 1, {}, Now()).cost; }

// ---- Charging the services ------------------------------------------------------------------

bool tCustomMTF5::TariffBSide() {
  return tCustomMTF5Steps::WithReasonShown(*this, tCustomMTF5Steps::ChargeBSide(*this));
}

// The result passes through unchanged; the error is only displayed, and only while the form is
// shown.
bool tCustomMTF5Steps::WithReasonShown(tCustomMTF5& blank, bool result) {
  if (blank.IsShown())
    blank.ShowLastError();
  return result;
}

// Repeating the call with unchanged codes on a running tariff succeeds at once and charges
// nothing. Otherwise the steps build on each other: active authorization, an open service, a
// started tariff, an update with the talk so far, and finally the limit.
bool tCustomMTF5Steps::ChargeBSide(tCustomMTF5& blank) {
  const std::string codes = blank.GetServiceCodes();
  if (blank.bSide_.IsRunning() && blank.bSide_.Service()->LastCodes() == codes)
    return true;
  if (blank.GetAuthState() != kAuthActive)
    blank.UpdateAuthorization(true);
  // The state is read again because it alone tells whether the authorization attempt worked.
  if (blank.GetAuthState() != kAuthActive)
    return false;
  const std::string bNumber = blank.GetBTariffNumber();
  // An existing service is reused, so its state from earlier calls decides what happens below.
  // Without a B call the new one gets an empty dialled number and channel -1.
  if (!blank.bSide_.Service()) {
    tRMTCall* call = blank.GetCall('B');
    if (!blank.bSide_.Open(blank.CreateTarService(call ? call->GetNumber() : std::string(), bNumber, false,
                                                  blank.GetBChannel(), codes)))
      return false;
  }
  tBlankTarService& service = *blank.bSide_.Service();
  bool updated = false;
  // Start is tried only on a service still in its created state, and the first update only follows
  // a successful start.
  if (service.State() == kServiceCreated &&
      service.Start(blank.GetBChannel(), 0, true, codes, bNumber, Now()))
    updated = service.Update(blank.talkDuration_, true, true, 0, codes);
  // This serves a tariff that was already running with other codes, and also gives a second try
  // when the update right after the start failed but the service runs.
  if (!updated && blank.bSide_.IsRunning())
    updated = service.Update(blank.talkDuration_, true, true, 0, codes);
  if (!updated) {
    blank.SetLastError(TariffErrorText(blank));
    return false;
  }
  // The old error is cleared first, so that the caller sees either none or the lack of money found
  // below.
  blank.SetLastError({});
  if (service.MaxSeconds() >= 0)
    return true;
  blank.SetLastError("Недостаточно денег для оплаты услуг!");
  return false;
}

bool tCustomMTF5::ChargeServicesOnly() {
  return tCustomMTF5Steps::WithReasonShown(*this, tCustomMTF5Steps::ChargeServicesWithoutTariff(*this));
}

// Services are priced here only while no B service exists, since ChargeBSide hands the same codes
// to the tariff. An order without services succeeds with nothing to pay.
bool tCustomMTF5Steps::ChargeServicesWithoutTariff(tCustomMTF5& blank) {
  if (blank.bSide_.Service())
    return false;
  const std::string codes = blank.GetServiceCodes();
  if (codes.empty())
    return true;
  if (blank.GetAuthState() == kAuthNone)
    blank.UpdateAuthorization(false);
  if (blank.GetAuthState() == kAuthNone)
    return false;
  const int64_t price = blank.tarSession_->AskServicesCost(blank.tarServiceType_, codes, 0, -1,
                                                           blank.GetBTariffNumber(), Now());
  if (price < 0) {
    blank.SetLastError(TariffErrorText(blank));
    return false;
  }
  // The price is added to the B sum rather than replacing it, so each successful call adds it once
  // more.
  blank.bSide_.AddToSum(price);
  return true;
}

// ---- Rules of money and talk -----------------------------------------------------------------

bool tCustomMTF5::CheckAnnul(std::string& message) {
  // Tariffs are updated before the talk and the sum are looked at, so the decision rests on
  // current figures. If annulment is allowed, the message still holds the last error text, so the
  // caller must go by the result.
  message = LastError();
  UpdateTariffs();
  if (talkDuration_ >= 1) {
    message = "Нельзя аннулировать бланки с разговором!";
    return false;
  }
  int64_t sum = GetCurrentSum();
  // Before any tariff ran the order may still owe the price of its services.
  if (sum == 0 && (!bSide_.Service() || bSide_.Service()->State() == kServiceCreated)) {
    if (GetAuthState() == kAuthNone)
      UpdateAuthorization(false);
    message = LastError();
    if (GetAuthState() != kAuthNone) {
      sum = QueryCost(talkDuration_, GetBTariffNumber(), 0, GetServiceCodes(), GetTariffTime()).cost;
      message = LastError();
    }
  }
  if (sum > 0) {
    message = "Нельзя аннулировать бланки с суммой!";
    return false;
  }
  tStringList notes;
  // A note is demanded only when the account offers at least one; otherwise the order could never
  // be annulled.
  if (selection_.Of(tServiceSelection::tPart::Notes).empty() && GetAvailableNotes(notes) > 0) {
    message = "Нельзя аннулировать бланки без отметок!";
    return false;
  }
  return true;
}

// Any sum other than zero blocks the queue, a negative one too, and it is reported before a talk
// is.
bool tCustomMTF5::CanPostpone() {
  if (GetCurrentSum() != 0) {
    SetLastError("Нельзя ставить в очередь бланки с суммой!");
    return false;
  }
  if (talkDuration_ != 0) {
    SetLastError("Нельзя ставить в очередь бланки с разговором!");
    return false;
  }
  return true;
}

} // namespace pt
