#include "order/OrderFieldStates.h"

#include "frame/RMTCall.h"
#include "frame/RMTConn.h"
#include "order/CustomMTF5.h"
#include "order/OrderDisplayState.h"
#include "tariff/BlankTarSession.h"

namespace pt {

namespace {

// Connection states the rules tell apart.
constexpr int32_t kConnIdle = 0;
constexpr int32_t kConnTalking = 1;

// Whether the called side may still be changed: no B call, a B call to one of the
// settlement's service numbers, or an incoming B call. A B call whose dial address the host
// cannot give counts as dialled to a subscriber: the safe side, since the fields it would
// unlock name the party being called.
bool IsBSideFree(tRMTCall* b) {
  if (b == nullptr)
    return true;
  const auto address = b->GetDialAddress();
  if (address && address->IsServiceNumber())
    return true;
  return b->GetIncoming();
}

} // namespace

tOrderFieldStates OrderFieldStatesOf(tCustomMTF5& blank) {
  const tDisplayCheckScope displayOnly(blank);
  const bool talk = blank.GetTalkDuration() != 0;
  tRMTConn* conn = blank.GetConnection();
  tRMTCall* a = blank.GetCall('A');
  tRMTCall* b = blank.GetCall('B');
  const bool bFree = IsBSideFree(b);
  const bool bZero = blank.GetBSum() == 0;
  const bool aZero = blank.GetASum() == 0;
  const int64_t sum = blank.GetCurrentSum();
  const bool authorized = blank.GetAuthState() != kAuthNone;
  const int32_t connState = conn != nullptr ? conn->GetState() : kConnIdle;
  const bool notTalking = conn == nullptr || connState != kConnTalking;

  tOrderFieldStates states;
  states.categoryEnabled = !talk;
  states.destPlaceEnabled = !talk && bZero && (bFree || b->GetTalkState() == 0);
  states.destPhonesReadOnly = !(!talk && bFree && bZero);
  states.locPhonesReadOnly =
      talk || conn != nullptr || !aZero || !bZero || (a != nullptr && !a->GetIncoming());
  states.orderTimeEnabled = !talk && sum <= 0 && (conn == nullptr || connState == kConnIdle);
  states.orderDurationEnabled = authorized && !blank.GetBNumber().empty() && blank.CanExecute() && notTalking;
  states.listsEnabled = authorized && notTalking;
  return states;
}

bool CanEditPIN(tCustomMTF5& blank) {
  return blank.GetTalkDuration() == 0 && blank.GetConnection() == nullptr &&
         blank.GetAuthState() != kAuthActive && !blank.GetAccountBound() && blank.GetASum() == 0 &&
         blank.GetBSum() == 0;
}

} // namespace pt
