// What the order blank checks before it runs or dials, what it does when opened, on each timer
// tick of the host, and when the operator adds a number during the talk.
#include "order/CustomMTF5.h"
#include "order/CustomMTF5Steps.h"

#include "frame/DialAddressList.h"
#include "frame/DirectoryLookups.h"
#include "frame/RMTCall.h"
#include "frame/RMTConn.h"
#include "frame/RMTSession.h"
#include "log/Log.h"
#include "order/CommaList.h"
#include "order/RunningTariff.h"
#include "rtl/Codec.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"

namespace pt {

namespace {

// Services whose tariff step is this short are kept current by the talk events alone.
constexpr int32_t kShortestUpdatedStep = 5;
// The connection state in which the talk runs and the cost line moves.
constexpr int32_t kConnectionTalking = 1;

std::string UnpricedNumber(std::string_view number) {
  return Format("Номер \"%s\". Не настроены параметры тарификации!", {number});
}

} // namespace

// ---- Settlement --------------------------------------------------------------------------------

void tCustomMTF5::LookupSettlement() { settlement_.LookUpPending(GetBaseIndex(), destCode_); }

// ---- Execute, attach and dial ----------------------------------------------------------------

bool tCustomMTF5::CanExecute() {
  if (!tRMTBlank::CanExecute())
    return false;
  std::string refusal;
  if (GetAuthState() == kAuthNone)
    // A tariff message already waiting says more than this one.
    refusal = LastError().empty() ? "Бланк не авторизован!" : LastError();
  else
    refusal = tCustomMTF5Steps::ExecuteRefusal(*this);
  if (!refusal.empty()) {
    // Filling the form asks this check too; only the operator's own request gets a message.
    if (!IsFormUpdating())
      SetLastError(refusal);
    return false;
  }
  // Each side needs either a call already present or leave to dial one.
  return (GetCall('A') != nullptr || CanDialCall('A')) && (GetCall('B') != nullptr || CanDialCall('B'));
}

// Returns the first reason against running the order, or an empty text if there is none. The order
// of the checks decides which message the operator sees: destination first, then the B phone, the
// A phone and last the tariffs.
std::string tCustomMTF5Steps::ExecuteRefusal(tCustomMTF5& blank) {
  const bool noDestPhones = Trim(blank.destPhones_).empty();
  // The lookup works with destCode_, so it has to run before the code is tested below.
  if (noDestPhones)
    blank.LookupSettlement();
  if (blank.destCode_.empty() && noDestPhones)
    return "Не введен код населенного пункта!";
  if (blank.GetDialAddressList('B').Count() < 1)
    return "Не введен телефон вызываемого абонента!";
  if (blank.locPhones_.empty() && blank.GetCall('A') == nullptr)
    return "Не введен телефон местного абонента!";
  return TariffRefusal(blank);
}

std::string tCustomMTF5Steps::TariffRefusal(tCustomMTF5& blank) {
  const std::string bNumber = blank.GetBNumber();
  const std::string aNumber = blank.GetANumber();
  // With either number still unknown nothing can be priced, and that alone is no reason to refuse.
  if (bNumber.empty() || aNumber.empty())
    return {};
  const tCostEstimate estimate = blank.EstimateCost(blank.GetOrderDuration());
  // A negative cost marks a number without a tariff; zero is a valid price. With bCost 0 and total
  // -1 the A number is refused, but only while there is no A call; with one present the same
  // estimate passes.
  if (estimate.bCost < 0)
    return UnpricedNumber(bNumber);
  if (blank.GetCall('A') == nullptr && estimate.total < 0)
    return UnpricedNumber(aNumber);
  return {};
}

bool tCustomMTF5::CanAttachCall(char letter) {
  if (!tRMTBlank::CanAttachCall(letter))
    return false;
  // A side that has already cost money keeps its call.
  if (letter == 'B')
    return bSide_.IsUncharged();
  return aSide_.IsUncharged();
}

bool tCustomMTF5::CanDialCall(char letter) {
  if (!tRMTBlank::CanDialCall(letter))
    return false;
  // One counted second or any sum on the side bars dialling. RedialAddedNumber asks here too, so
  // an added number waits under the same rule.
  if (letter == 'B')
    return bSide_.Sum() == 0 && talkDuration_ <= 0;
  if (letter == 'A')
    return aSide_.Sum() == 0 && talkDuration_ <= 0;
  return true;
}

// ---- Opening ---------------------------------------------------------------------------------

void tCustomMTF5::AfterOpen(bool loaded) {
  if (Handle() == 0)
    return;
  const std::string oper = IntToStr(GetCurOper());
  if (loaded) {
    tRMTCall* callA = GetCall('A');
    const std::string firstLocal = FirstNumber(locPhones_);
    if (callA != nullptr) {
      // The loaded order's call is bound to side A by its handle. Without a call, the account
      // comes from the first local phone instead.
      if (tRMTSession* session = GetSession())
        session->AttachCallAs('A', callA->Handle());
    } else if (!firstLocal.empty()) {
      ReadAccountByNumber(firstLocal);
    }
    History().Add("Взят оператором " + oper, Now());
    // Authorisation is requested only if the order has none; a failure leaves its text in the
    // panel as well as in the message.
    if (GetAuthState() == kAuthNone && !UpdateAuthorization(false)) {
      SetInfoText(LastError());
      ShowLastError();
    }
  } else {
    History().Add("Создан оператором " + oper, Now());
  }
  SetStatus(bsInService);
  if (tStringList* currencies = account_.CurrencyList())
    LookupCurrencies(*currencies);
  if (tStringList* zones = account_.InputZoneList())
    LookupInputZones(*zones);
  // The state is asked again because the request above may have changed it. The text is built
  // last, after the currency and zone lists have been filled.
  if (GetAuthState() != kAuthNone)
    SetInfoText(BuildInfoText());
}

// ---- Timer tick ------------------------------------------------------------------------------

void tCustomMTF5::Tick() {
  tCustomMTF5Steps::EndForcedAutoDial(*this, 'B', autoDialB_, "Forced AutoDial B");
  tCustomMTF5Steps::EndForcedAutoDial(*this, 'A', autoDialA_, "Forced AutoDial A");
  bool updated = tCustomMTF5Steps::UpdateOnTariffStep(*this, bSide_.Service(), GetServiceCodes());
  // The call stands left of "|| updated" on purpose: the other way round, an update on side B
  // would skip side A in the same tick.
  updated = tCustomMTF5Steps::UpdateOnTariffStep(*this, aSide_.Service(), {}) || updated;
  if (!IsShown())
    return;
  // The connection matters only when no service was updated; then the cost line still moves with
  // each tick of a running talk.
  tRMTConn* connection = updated ? nullptr : GetConnection();
  if (updated || (connection != nullptr && connection->GetState() == kConnectionTalking))
    RefreshCostInfo();
}

void tCustomMTF5Steps::EndForcedAutoDial(tCustomMTF5& blank, char letter, bool& autoDial,
                                         std::string_view logLine) {
  if (!autoDial)
    return;
  tRMTCall* call = blank.GetCall(letter);
  // The flag stays set until the call exists and reports channel -1, so the check repeats on each
  // tick and the ending is logged once.
  if (call == nullptr || call->GetChannel() != -1)
    return;
  WriteLog(logLine);
  autoDial = false;
  call->SetAutoDial(0);
}

bool tCustomMTF5Steps::UpdateOnTariffStep(tCustomMTF5& blank, tBlankTarService* service,
                                          const std::string& codes) {
  // Updates one second into each new step. With a step of 60 that is at 1, 61 and 121 seconds,
  // while 60 and 120 pass without an update. A step of 5 or less never gets here.
  if (!IsRunning(service) || service->TariffStep() <= kShortestUpdatedStep || blank.talkDuration_ <= 0 ||
      blank.talkDuration_ % service->TariffStep() != 1)
    return false;
  service->Update(blank.talkDuration_, false, false, 0, codes);
  return true;
}

// ---- Redialling ------------------------------------------------------------------------------

bool tCustomMTF5::CheckTalkLimit() {
  // The base result is returned unchanged; whether a redial takes place has no bearing on it.
  const bool result = tRMTBlank::CheckTalkLimit();
  tCustomMTF5Steps::RedialAddedNumber(*this, 'B', newDestPhones_, autoDialB_);
  tCustomMTF5Steps::RedialAddedNumber(*this, 'A', newLocPhones_, autoDialA_);
  return result;
}

void tCustomMTF5Steps::RedialAddedNumber(tCustomMTF5& blank, char letter, std::string& added,
                                         bool& autoDial) {
  // A copy, because added is cleared below while the search still works with the number.
  const std::string number = FirstNumber(added);
  if (number.empty() || !blank.CanDialCall(letter))
    return;
  const tRMTDialAddressList& list = blank.GetDialAddressList(letter);
  for (int32_t i = 0; i < list.Count(); ++i) {
    const std::optional<tDialAddress> address = list.GetAddress(i);
    // The number must match an address of the side exactly as displayed. If none matches, added
    // stays filled and the next check tries again.
    if (!address || address->DisplayText() != number)
      continue;
    added.clear();
    if (tRMTCall* call = blank.GetCall(letter)) {
      // The old attempt is dropped before the call gets its new address. Without a call, only the
      // flag is set.
      call->Drop();
      call->SetDialAddress(address);
      call->SetOption(0);
    }
    autoDial = true;
    return;
  }
}

} // namespace pt
