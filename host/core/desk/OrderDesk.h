#pragma once
// The operator's desk without its widgets: the one order in front of the operator, taken
// new or from the queues, shown in the module's form, filed after every command the module
// reports, printed when it asks. A closed order stays in front until the next one comes.
// The desk serves only orders its seat owns: another seat's order is shown read-only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/desk/Printing.h"
#include "core/desk/Switchboard.h"
#include "core/store/OrderOwners.h"

namespace pthost {

class Host;
struct OpenBlank;

class OrderDesk {
public:
  explicit OrderDesk(Host& host);

  // The order in front of the operator, or none.
  [[nodiscard]] OpenBlank* Current();
  [[nodiscard]] int64_t CurrentOrder() const { return order_; }
  // The window of the module's form that shows the current order (0: none).
  [[nodiscard]] uint32_t FormWindow() const { return window_; }

  // A store that refuses writes: nothing can be typed into an order, since nothing of it
  // could be stored; orders are shown read-only.
  [[nodiscard]] bool ReadOnly() const { return readOnly_; }
  // The operator at the seat, the owner of every order the desk takes.
  void SetSeat(int32_t seat, int32_t operatorId);
  // A new order: a database row with the next number, a blank without state, shown.
  OpenBlank& NewOrder();
  // An order from the queues, taken for this seat: its blank created from its saved state,
  // then shown. When another seat serves it nothing opens, and the claim names that seat;
  // `takeOver` takes it from an owner whose heartbeat lapsed.
  Claim Open(int64_t orderId, bool takeOver = false);
  // The seat is alive: a heartbeat for its orders, three to a lapse.
  void Beat();
  // A closed order shown read-only (pmShowSavedBlank); no blank is created.
  void ShowSaved(int64_t orderId);
  // Closes the current order with pmArchive, pmAnnul or pmPostpone; false when refused.
  bool Close(uint32_t command);
  // Writes the current blank's saved state back to the database.
  void WriteBack();
  // The order leaves the desk: its state written back, its blank released.
  void PutAway();
  // Ends a talk in progress as the caller's hang-up would, and files what the module
  // reports: the talk is charged and stored before the workstation goes.
  void EndTalk();

  // Files what the module reported since the last call; returns the prints it asked for.
  std::vector<PrintedOrder> ApplyEvents();

  Switchboard& Phones() { return switchboard_; }
  OrderOwners& Owners();

private:
  OpenBlank& Show(OpenBlank& blank);
  void ReleaseClosed();
  void PostponeSource(uint32_t sourceHandle);

  Host& host_;
  Switchboard switchboard_;
  int64_t order_ = 0;
  uint32_t window_ = 0;
  int64_t lastBeat_ = 0;
  bool readOnly_ = false;
  std::vector<uint32_t> closed_; // host handles of closed blanks not yet released
};

} // namespace pthost
