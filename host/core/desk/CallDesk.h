#pragma once
// The call panel's rules without its widgets: which call actions the order in front of
// the operator allows, carrying them out on the switchboard, and the talk clock's tick.

#include <cstdint>
#include <string>
#include <vector>

#include "core/desk/Switchboard.h"

namespace pthost {

class Host;
class OrderDesk;

enum class CallAction { IncomingA, DialA, DialB, AnswerA, AnswerB, HangUpA, HangUpB, Break };

// What the panel shows of one side.
struct SideView {
  bool present = false;
  std::string number;
  std::string state; // Russian, for the operator
};

class CallDesk {
public:
  CallDesk(Host& host, OrderDesk& desk);

  [[nodiscard]] bool Can(CallAction action);
  // Carries the action out; throws std::runtime_error with the reason when refused.
  // `number` is the caller's number of an incoming call, `dialIndex` the dial list entry.
  void Do(CallAction action, const std::string& number = {}, int dialIndex = 0);
  // One second passes: a talk goes on by that second (the money may run out).
  TalkOutcome Tick();

  // The display texts of the blank's dial list for a side (pmGetDialAddresses).
  std::vector<std::string> DialList(char side);
  [[nodiscard]] SideView Side(char side);
  // The selection moves through the calls of the order (A, B) and off them again; the form's
  // attach commands take the selected call (hmGetSelectedCall of the current session).
  void SelectNext();
  // The side of the selected call, or 0 when none of the order's calls is selected.
  [[nodiscard]] char Selected();
  [[nodiscard]] bool Talking();
  [[nodiscard]] int32_t TalkSeconds();

private:
  // The order's call of a side, 0 without one.
  uint32_t CallOfSide(char side);

  Host& host_;
  OrderDesk& desk_;
};

} // namespace pthost
