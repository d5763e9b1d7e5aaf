#pragma once
// A seat without a person: it takes the next order of the shared queue, or one whose seat
// died (its owner's heartbeat lapsed), calls both parties, lets them talk on its own virtual
// clock, hangs up and archives the order; until no order is left to take. A recovered order
// keeps the talk its last checkpoint stored and is archived as it stands. What the seat does
// goes to `report` as lines ("closed ORDER SECONDS", ...), for the process that runs it.

#include <cstdint>
#include <functional>
#include <string>

namespace pthost {

class Host;

struct SeatPlan {
  int32_t seat = 1;
  int32_t operatorId = 21;
  int32_t talkSeconds = 20;
  // Stops for good at this second of its first talk (0: never): the seat a test kills.
  int32_t stopAtSecond = 0;
};

class HeadlessSeat {
public:
  HeadlessSeat(Host& host, SeatPlan plan, std::function<void(const std::string&)> report);
  // Serves until no order is open or in service; waits meanwhile for live seats' orders.
  // Answers how many orders it closed.
  int Run();

private:
  void Serve(int64_t orderId, bool recovered);

  Host& host_;
  SeatPlan plan_;
  std::function<void(const std::string&)> report_;
  bool talked_ = false;
};

} // namespace pthost
