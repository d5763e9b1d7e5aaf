#pragma once
// The operator's queues: open, postponed, in service and today's closed orders, each row
// described by the module itself (pmDescribeSavedBlank of the stored state, pmGetListText
// of a blank that is open).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Money.h"
#include "core/base/VirtualClock.h"

namespace pthost {

class Host;
struct OpenBlank;

struct QueueRow {
  int64_t orderId = 0;
  int64_t orderNo = 0;
  DateTime created = 0;
  std::string queue; // open, postponed, service, closed
  int32_t status = -1;
  Money sum = 0;
  std::string description; // the module's line: "A -> B |type"
  std::string called;      // its B side: "place (number)"
  std::string kind;        // the payment type (and service) of the order
  int32_t ownerSeat = 0;   // the seat that serves it (0: none)
  int32_t ownerOperator = 0;
};

// Rows of every queue in the order the operator works them; closed orders only when
// they were taken or closed on the day of `now`.
std::vector<QueueRow> LoadQueues(Host& host, DateTime now);

// The called party an order names: "place (phones)", either alone; none when it names none.
std::optional<std::string> CalledParty(const std::string& utf8State);
// The module's one-line description of a saved state (empty when it cannot read it).
std::string DescribeSaved(Host& host, const std::string& utf8State);
// The running sum of an open blank (pmGetProperty of its current sum); none when refused.
std::optional<Money> CurrentSum(Host& host, const OpenBlank& blank);
// A column of the open blank's list line (pmGetListText).
std::string ListText(Host& host, const OpenBlank& blank, int32_t column);

// The parts of a description line "A -> B |type".
struct DescriptionParts {
  std::string caller;
  std::string called;
  std::string kind;
};
DescriptionParts SplitDescription(const std::string& line);

// Russian names for the operator.
std::string QueueTitle(const std::string& queue);
std::string StatusTitle(int32_t status);

} // namespace pthost
