/*
 * Keeps one order at a time in front of the operator, remembered by its number and the module's
 * window handle. Moving to another order goes through PutAway, which applies waiting events, saves
 * the state and releases the blank if nothing is running on it. Blanks that events have closed are
 * collected in closed_ and given back later by ReleaseClosed.
 */
#include "core/OrderDesk.h"

#include <pt/plugin_api.h>

#include "core/Host.h"
#include "core/OrderBook.h"
#include "text/Cp1251.h"

namespace pthost {

OrderDesk::OrderDesk(Host& host) : host_(host), switchboard_(host) {}

// The desk keeps the order number, not a pointer, and looks the blank up on each call; 0 means no
// order, and callers have to handle null.
OpenBlank* OrderDesk::Current() { return order_ == 0 ? nullptr : host_.FindBlankByOrder(order_); }

OpenBlank& OrderDesk::Show(OpenBlank& blank) {
  order_ = blank.orderId;
  window_ = static_cast<uint32_t>(host_.Command(blank, pmShowInForm, 0));
  return blank;
}

OpenBlank& OrderDesk::NewOrder() {
  PutAway();
  OpenBlank& blank = host_.OpenOrder(host_.NewOrder());
  // The new order is in the database with its state from the start.
  host_.SaveState(blank);
  return Show(blank);
}

OpenBlank& OrderDesk::Open(int64_t orderId) {
  // The order already in front is only shown again, with no save and no queue update. If its blank
  // is no longer open, the full path below opens it.
  if (order_ == orderId)
    if (OpenBlank* open = Current())
      return Show(*open);
  PutAway();
  OpenBlank& blank = host_.OpenOrder(orderId);
  // Taken by the operator: the order is in service now.
  host_.Db().Prepare("UPDATE orders SET queue = 'service' WHERE id = ?1").Bind(1, orderId).Run();
  return Show(blank);
}

void OrderDesk::ShowSaved(int64_t orderId) {
  PutAway();
  const std::string state = Utf8ToCp1251(host_.StoredState(orderId).value_or(""));
  // The saved text follows the fixed part of the block: 5 bytes of state make a block of
  // PT_MIN_pmShowSavedBlank + 5, with the length at 13 and the text's offset at 17.
  pt::Block block(static_cast<uint32_t>(PT_MIN_pmShowSavedBlank + state.size()));
  if (!state.empty()) {
    block.view().setI32(13, static_cast<int32_t>(state.size()));
    block.view().setI32(17, PT_MIN_pmShowSavedBlank);
    block.view().copyIn(PT_MIN_pmShowSavedBlank,
                        std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
  }
  // The module answers with the window handle at offset 9. order_ stays 0 after PutAway, so Close
  // and WriteBack do nothing while a saved order is shown.
  window_ = host_.Send(0, pmShowSavedBlank, &block).ok ? block.view().u32(9) : 0;
}

// False means either that no order is in front or that the module answered the command with 0.
bool OrderDesk::Close(uint32_t command) {
  OpenBlank* blank = Current();
  return blank != nullptr && host_.Command(*blank, command) != 0;
}

void OrderDesk::WriteBack() {
  if (OpenBlank* blank = Current())
    host_.SaveState(*blank);
}

void OrderDesk::PutAway() {
  // Events come first because a duplicated blank can change which order is current; Current is
  // therefore read afterwards.
  ApplyEvents();
  if (OpenBlank* blank = Current()) {
    host_.SaveState(*blank);
    // A blank with a call or a connection still on it is saved but stays open in the host after
    // the desk lets go of it.
    if (blank->callA == 0 && blank->callB == 0 && blank->connection == 0)
      host_.Release(*blank);
  }
  ReleaseClosed();
  order_ = 0;
  window_ = 0;
}

std::vector<PrintedOrder> OrderDesk::ApplyEvents() {
  std::vector<PrintedOrder> prints;
  TakeBlankEvents(host_, [&](const BlankEvent& event, OpenBlank& blank) {
    if (event.code == hmPrintBlank) {
      prints.push_back(PrintBlank(host_, blank, event.value));
    } else if (event.code == hmDuplicateBlank) {
      // The copy comes in front of the operator.
      if (OpenBlank* copy = host_.FindBlankByOrder(event.value))
        Show(*copy);
    } else if (FileOrder(host_, switchboard_, blank, event.code)) {
      // Only the handle is noted here, since the blank is still in use by the event loop that
      // called this.
      closed_.push_back(blank.hostHandle);
    }
  });
  return prints;
}

void OrderDesk::ReleaseClosed() { ReleaseBlanks(host_, closed_); }

} // namespace pthost
