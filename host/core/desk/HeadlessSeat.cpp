/*
 * Works through the shared queue without an operator, building a fresh OrderDesk and CallDesk for
 * each order. Run claims an order and Serve takes it from opening to archiving. Failures are
 * thrown out of Run rather than skipped.
 */
#include "core/desk/HeadlessSeat.h"

#include <pt/plugin_api.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "core/base/TextLists.h"
#include "core/desk/CallDesk.h"
#include "core/desk/OrderDesk.h"
#include "core/host/Host.h"

namespace pthost {

namespace {

constexpr auto kWaitForOthers = std::chrono::milliseconds(50);

} // namespace

HeadlessSeat::HeadlessSeat(Host& host, SeatPlan plan, std::function<void(const std::string&)> report)
    : host_(host), plan_(plan), report_(std::move(report)) {}

int HeadlessSeat::Run() {
  OrderOwners& owners = host_.Owners();
  owners.SetSeat(plan_.seat, plan_.operatorId);
  int closed = 0;
  for (;;) {
    // New orders come before lapsed ones. Another seat may win a lapsed order between the lookup
    // and the claim; the loop then falls through, and waits if orders are left.
    if (const std::optional<int64_t> next = owners.TakeNext()) {
      Serve(*next, false);
      ++closed;
    } else if (const std::optional<int64_t> lapsed = owners.LapsedOrder();
               lapsed && owners.Take(*lapsed, true).result == ClaimResult::Taken) {
      Serve(*lapsed, true);
      ++closed;
    } else if (owners.OrdersLeft() == 0) {
      return closed;
    } else {
      // Other seats serve what is left; one of them may yet die.
      std::this_thread::sleep_for(kWaitForOthers);
    }
  }
}

void HeadlessSeat::Serve(int64_t orderId, bool recovered) {
  OrderDesk desk(host_);
  desk.SetSeat(plan_.seat, plan_.operatorId);
  CallDesk calls(host_, desk);
  if (desk.Open(orderId).result != ClaimResult::Taken)
    throw std::runtime_error("order " + std::to_string(orderId) + " was taken away");
  if (recovered) {
    report_("recovered " + std::to_string(orderId));
  } else {
    // The sequence matters: Do throws for an action the call's state does not allow, and an answer
    // needs a call dialled before it.
    for (const CallAction action :
         {CallAction::DialA, CallAction::AnswerA, CallAction::DialB, CallAction::AnswerB})
      calls.Do(action);
    for (int32_t second = 1; second <= plan_.talkSeconds && calls.Talking(); ++second) {
      calls.Tick();
      desk.Beat();
      // Seconds count from 1, so a plan of 0 never matches. The endless sleep sends no more beats,
      // which lets the order's ownership lapse for another seat.
      if (!talked_ && second == plan_.stopAtSecond) {
        report_("stopped " + std::to_string(orderId) + " " + std::to_string(second));
        for (;;)
          std::this_thread::sleep_for(std::chrono::seconds(1));
      }
    }
    talked_ = true;
    calls.Do(CallAction::HangUpA);
  }
  if (!desk.Close(pmArchive))
    throw std::runtime_error("the module did not archive order " + std::to_string(orderId));
  // Filing the archive report stores the final state, so it must come before the talk length is
  // read back from the store.
  desk.ApplyEvents();
  const std::string talk = KeyValue(host_.StoredState(orderId).value_or(""), "22").value_or("0");
  report_("closed " + std::to_string(orderId) + " " + talk);
  desk.PutAway();
}

} // namespace pthost
