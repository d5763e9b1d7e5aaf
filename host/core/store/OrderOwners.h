#pragma once
// Who serves an order. An order a seat takes has one owner: the seat's token (one per
// process), its number and operator, since when, and its last heartbeat. Another seat sees
// who serves it and gets it read-only, or takes it over once the owner's heartbeat is older
// than the lapse. A claim is one statement, so two seats cannot both win it. Times are
// wall-clock Unix seconds from the clock the caller gives: the seats' virtual clocks differ.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace pthost {

class Database;

struct OrderOwner {
  std::string token;
  int32_t seat = 0;
  int32_t operatorId = 0;
  int64_t since = 0;
  int64_t heartbeat = 0;
};

enum class ClaimResult {
  Taken,         // this seat serves the order now (or did already)
  HeldByAnother, // a live owner serves it: read-only here
  Lapsed,        // its owner's heartbeat lapsed: it may be taken over
};

struct Claim {
  ClaimResult result = ClaimResult::Taken;
  std::optional<OrderOwner> owner; // the other seat, when not taken
};

using WallClock = std::function<int64_t()>;
// Real time, for the seats of a centre.
int64_t WallNow();

class OrderOwners {
public:
  // `lapseSeconds`: a heartbeat older than that is a dead owner's (0: the database's setting).
  OrderOwners(Database& db, std::string token, WallClock now = WallNow, int64_t lapseSeconds = 0);

  // Tests set the clock.
  void SetClock(WallClock now) { now_ = std::move(now); }
  [[nodiscard]] const std::string& Token() const { return token_; }
  // The operator at the seat, written into every order it takes.
  void SetSeat(int32_t seat, int32_t operatorId);
  // Takes the order when nobody serves it or this seat does; with `takeOver` also when its
  // owner's heartbeat lapsed.
  Claim Take(int64_t orderId, bool takeOver = false);
  // Takes the first order of the open queue that nobody serves, in one statement: of seats
  // that ask at once each gets another order. None when the queue is empty.
  std::optional<int64_t> TakeNext();
  [[nodiscard]] std::optional<OrderOwner> OwnerOf(int64_t orderId);
  // The first order in service whose owner's heartbeat lapsed (its seat died).
  [[nodiscard]] std::optional<int64_t> LapsedOrder();
  // Orders still open or in service.
  [[nodiscard]] int64_t OrdersLeft();
  // The seat is alive: every order it serves gets the heartbeat.
  void Beat();
  // The order goes back without an owner (unless another seat took it over).
  void Release(int64_t orderId);
  // Nobody works on the order any more: out of service into the open queue, without an owner.
  void ReturnToQueue(int64_t orderId);
  // The seat goes: every order it serves back in the open queue, without an owner.
  void LeaveAll();
  [[nodiscard]] int64_t LapseSeconds() const { return lapseSeconds_; }
  [[nodiscard]] int64_t Now() const { return now_(); }

private:
  Database& db_;
  std::string token_;
  WallClock now_;
  int64_t lapseSeconds_;
  int32_t seat_ = 0;
  int32_t operator_ = 0;
};

// The lapse the database sets (setting "owner_lapse_seconds"), 30 when it sets none.
int64_t OwnerLapseSetting(Database& db);

} // namespace pthost
