/*
 * Keeps one order in front of the operator and carries it from claim to release. Commands only ask
 * the module; the database follows when ApplyEvents files the reports it raises. The order number,
 * form window and list of closed handles are the shared state, and PutAway resets them before
 * another order is shown.
 */
#include "core/desk/OrderDesk.h"

#include <pt/plugin_api.h>

#include "core/protocol/InboundBlocks.h"
#include "core/host/Host.h"
#include "core/desk/OrderBook.h"
#include "text/Cp1251.h"

#include <algorithm>

namespace pthost {

OrderDesk::OrderDesk(Host& host) : host_(host), switchboard_(host), readOnly_(host.Db().ReadOnly()) {
  switchboard_.SetCheckpointSeconds(CheckpointSetting(host));
}

// Can be null even with an order number set, once the blank has been released.
OpenBlank* OrderDesk::Current() { return order_ == 0 ? nullptr : host_.FindBlankByOrder(order_); }

OpenBlank& OrderDesk::Show(OpenBlank& blank) {
  order_ = blank.orderId;
  window_ = static_cast<uint32_t>(host_.Command(blank, pmShowInForm, 0));
  return blank;
}

OrderOwners& OrderDesk::Owners() { return host_.Owners(); }

void OrderDesk::SetSeat(int32_t seat, int32_t operatorId) { host_.Owners().SetSeat(seat, operatorId); }

void OrderDesk::Beat() {
  // Three beats to a lapse: one late beat does not lose the order.
  const int64_t interval = std::max<int64_t>(1, host_.Owners().LapseSeconds() / 3);
  const int64_t now = host_.Owners().Now();
  if (readOnly_ || now - lastBeat_ < interval)
    return;
  lastBeat_ = now;
  host_.Owners().Beat();
}

OpenBlank& OrderDesk::NewOrder() {
  PutAway();
  const int64_t orderId = host_.NewOrder();
  host_.Owners().Take(orderId);
  OpenBlank& blank = host_.OpenOrder(orderId);
  // The new order is in the database with its state from the start.
  host_.SaveState(blank);
  return Show(blank);
}

Claim OrderDesk::Open(int64_t orderId, bool takeOver) {
  if (order_ == orderId)
    if (OpenBlank* open = Current()) {
      Show(*open);
      return {};
    }
  // Claimed before the present order is put away, so a refusal leaves the operator's desk as it
  // was.
  const Claim claim = host_.Owners().Take(orderId, takeOver);
  if (claim.result != ClaimResult::Taken)
    return claim;
  PutAway();
  OpenBlank& blank = host_.OpenOrder(orderId);
  // Taken by the operator: the order is in service now.
  host_.Db().Prepare("UPDATE orders SET queue = 'service' WHERE id = ?1").Bind(1, orderId).Run();
  Show(blank);
  return claim;
}

void OrderDesk::ShowSaved(int64_t orderId) {
  PutAway();
  // The module gets Windows-1251, so the block size and length must come from the converted text:
  // a Cyrillic letter takes two bytes in UTF-8 but one here.
  const std::string state = Utf8ToCp1251(host_.StoredState(orderId).value_or(""));
  pt::Block block(static_cast<uint32_t>(PT_MIN_pmShowSavedBlank + state.size()));
  if (!state.empty()) {
    block.view().setI32(inbound::kShowStateLength, static_cast<int32_t>(state.size()));
    block.view().setI32(inbound::kShowStateOffset, PT_MIN_pmShowSavedBlank);
    block.view().copyIn(PT_MIN_pmShowSavedBlank,
                        std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
  }
  window_ = host_.Send(0, pmShowSavedBlank, &block).ok ? block.view().u32(inbound::kShowWindow) : 0;
}

bool OrderDesk::Close(uint32_t command) {
  OpenBlank* blank = Current();
  return blank != nullptr && host_.Command(*blank, command) != 0;
}

void OrderDesk::WriteBack() {
  if (OpenBlank* blank = Current())
    host_.SaveState(*blank);
}

void OrderDesk::PutAway() {
  // Reports still waiting are filed first, since they are dropped once their blank is released.
  ApplyEvents();
  if (OpenBlank* blank = Current()) {
    host_.SaveState(*blank);
    // A blank with a call or connection is saved but neither released nor returned, so it stays
    // open and owned after it leaves the front.
    if (blank->callA == 0 && blank->callB == 0 && blank->connection == 0) {
      const int64_t orderId = blank->orderId;
      host_.Release(*blank);
      host_.Owners().ReturnToQueue(orderId);
    }
  }
  // A closed blank released just above is no longer found by its handle, so it is not released
  // twice.
  ReleaseClosed();
  order_ = 0;
  window_ = 0;
}

void OrderDesk::EndTalk() {
  OpenBlank* blank = Current();
  if (blank == nullptr || !switchboard_.Talking(*blank))
    return;
  // The hang-up comes first so that its reports can be filed and the state written back includes
  // the ended talk.
  switchboard_.HangUp(*blank, 'A');
  ApplyEvents();
  WriteBack();
}

std::vector<PrintedOrder> OrderDesk::ApplyEvents() {
  std::vector<PrintedOrder> prints;
  std::vector<uint32_t> sources;
  // For a print the event's value is the form; for a duplicate it is the copy's order number.
  TakeBlankEvents(host_, [&](const BlankEvent& event, OpenBlank& blank) {
    if (event.code == hmPrintBlank) {
      prints.push_back(PrintBlank(host_, blank, event.value));
    } else if (event.code == hmDuplicateBlank) {
      // The copy comes in front of the operator, this seat's own.
      if (OpenBlank* copy = host_.FindBlankByOrder(event.value)) {
        host_.Owners().Take(copy->orderId);
        Show(*copy);
      }
      sources.push_back(blank.hostHandle);
    } else if (FileOrder(host_, switchboard_, blank, event.code)) {
      // Only the handle is noted, because a closed order stays in front until PutAway.
      closed_.push_back(blank.hostHandle);
    }
  });
  // Sources wait until the whole batch is filed: a later report in it may close the source, and
  // postponing can call ApplyEvents again.
  for (const uint32_t source : sources)
    PostponeSource(source);
  return prints;
}

void OrderDesk::PostponeSource(uint32_t sourceHandle) {
  OpenBlank* source = host_.FindBlankByHostHandle(sourceHandle);
  // Archived or annulled with the duplicate: filed already.
  if (source == nullptr || std::find(closed_.begin(), closed_.end(), sourceHandle) != closed_.end())
    return;
  if (PostponeDuplicateSource(host_, *source))
    ApplyEvents();
}

void OrderDesk::ReleaseClosed() { ReleaseBlanks(host_, closed_); }

} // namespace pthost
