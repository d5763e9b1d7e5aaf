#pragma once
// Where the host keeps an order after the module told it what became of the blank:
// the saved state fetched, the order moved to its queue with its total sum.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Money.h"
#include "core/tariff/TariffEngine.h"

namespace pthost {

class Host;
class Switchboard;
struct BlankEvent;
struct OpenBlank;

// The queue an order goes to after the module's message `code` (hmArchiveBlank...).
const char* QueueAfter(uint32_t code);
// Money as the saved state writes it: units with five decimals.
Money StateMoney(const std::string& text);
// Order fields by name (as scenarios and the host's columns name them), with their
// saved-state keys.
const std::map<std::string, std::string>& OrderFieldKeys();
// The total sum of a saved state (key "23").
Money StateTotal(const std::string& utf8State);
// Whether after `code` the order has left the operator's hands (closed, postponed,
// returned): its calls are gone and its blank is released soon.
bool LeavesTheDesk(uint32_t code);
// Files the blank after `code` (executed, closed, postponed, returned): its state into the
// database, the order into its queue. True when the order left the desk; its calls are
// forgotten then.
bool FileOrder(Host& host, Switchboard& switchboard, OpenBlank& blank, uint32_t code);
// The source of a duplicate that the operator kept ("Отложить"): the module postpones it
// (true: its report comes with the next events), or, when it will not, it goes back to the
// open queue with its state stored.
bool PostponeDuplicateSource(Host& host, OpenBlank& source);
// Hands every report of the module since the last call whose blank is still open to `apply`.
void TakeBlankEvents(Host& host, const std::function<void(const BlankEvent&, OpenBlank&)>& apply);
// Releases the blanks of these host handles that are still open, and forgets the handles.
void ReleaseBlanks(Host& host, std::vector<uint32_t>& hostHandles);
// The account that pays for the order, when it has one.
std::optional<Account> OrderAccount(Host& host, int64_t orderId);

} // namespace pthost
