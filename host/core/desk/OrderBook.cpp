/*
 * Moves orders between the module's reports and the database. TakeBlankEvents passes each report
 * to a callback, which can use FileOrder to store the state, set the queue and give up ownership.
 * Blanks are found again by host handle, so a report or handle whose blank has gone is passed
 * over.
 */
#include "core/desk/OrderBook.h"

#include <pt/plugin_api.h>

#include <cmath>
#include <cstdlib>

#include "core/host/Host.h"
#include "core/desk/Switchboard.h"
#include "core/base/TextLists.h"

namespace pthost {

const char* QueueAfter(uint32_t code) {
  switch (code) {
  case hmArchiveBlank:
  case hmAnnulBlank:
    return "closed";
  case hmPostponeBlank:
    return "postponed";
  case hmReturnToQueue:
    return "open";
  // Any other code, such as an execution, keeps the order in service; the codes named above must
  // match those in LeavesTheDesk.
  default:
    return "service";
  }
}

bool LeavesTheDesk(uint32_t code) {
  return code == hmArchiveBlank || code == hmAnnulBlank || code == hmPostponeBlank || code == hmReturnToQueue;
}

const std::map<std::string, std::string>& OrderFieldKeys() {
  static const std::map<std::string, std::string> keys = {
      {"DestPlace", "5"},  {"DestCode", "6"}, {"DestPhones", "7"}, {"DestName", "8"},  {"DestAddress", "9"},
      {"LocPhones", "12"}, {"LocName", "13"}, {"ServNotes", "15"}, {"Services", "16"}, {"TalkDuration", "22"},
      {"TotalSum", "23"},  {"PIN", "99.1"},   {"Status", "99.-1"},
  };
  return keys;
}

// Rounds because a decimal product can fall just short: 0.29 * 100 is 28.999... in binary and
// would truncate to 28. Empty or non-numeric text gives 0.
Money StateMoney(const std::string& text) {
  return text.empty() ? 0 : static_cast<Money>(std::llround(std::strtod(text.c_str(), nullptr) * kMoneyUnit));
}

Money StateTotal(const std::string& utf8State) { return StateMoney(KeyValue(utf8State, "23").value_or("")); }

bool FileOrder(Host& host, Switchboard& switchboard, OpenBlank& blank, uint32_t code) {
  // The state is saved first because the total written to the row is taken from the text it
  // returns.
  const std::string state = host.SaveState(blank);
  host.Db()
      .Prepare("UPDATE orders SET queue = ?2, total_sum = ?3 WHERE id = ?1")
      .Bind(1, blank.orderId)
      .Bind(2, QueueAfter(code))
      .Bind(3, StateTotal(state))
      .Run();
  if (!LeavesTheDesk(code))
    return false;
  // Out of the operator's hands: back in its queue without an owner.
  host.Owners().Release(blank.orderId);
  switchboard.Clear(blank);
  return true;
}

bool PostponeDuplicateSource(Host& host, OpenBlank& source) {
  // A nonzero answer means the module accepted, and filing is left to its report. Otherwise the
  // state is stored before the order goes back where others can take it.
  if (host.Command(source, pmPostpone) != 0)
    return true;
  host.SaveState(source);
  host.Owners().ReturnToQueue(source.orderId);
  return false;
}

void TakeBlankEvents(Host& host, const std::function<void(const BlankEvent&, OpenBlank&)>& apply) {
  std::vector<BlankEvent> events;
  // Swapping empties the host's list before the callbacks run. Reports they cause wait for the
  // next call and cannot disturb this loop.
  events.swap(host.Events());
  for (const BlankEvent& event : events)
    if (OpenBlank* blank = host.FindBlankByHostHandle(event.hostHandle))
      apply(event, *blank);
}

void ReleaseBlanks(Host& host, std::vector<uint32_t>& hostHandles) {
  for (const uint32_t handle : hostHandles)
    if (OpenBlank* blank = host.FindBlankByHostHandle(handle))
      host.Release(*blank);
  hostHandles.clear();
}

std::optional<Account> OrderAccount(Host& host, int64_t orderId) {
  Statement query = host.Db().Prepare("SELECT coalesce(pin, '') FROM orders WHERE id = ?1");
  query.Bind(1, orderId);
  // A missing order, a null PIN and an empty PIN all mean that no account pays.
  if (!query.Step() || query.Text(0).empty())
    return std::nullopt;
  return host.Tariffs().AccountByPin(query.Text(0));
}

} // namespace pthost
