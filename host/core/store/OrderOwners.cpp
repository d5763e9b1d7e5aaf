/*
 * Keeps the ownership of orders in the owner columns of the orders table, so seats in separate
 * processes coordinate through the database alone. A seat claims an order with Take or TakeNext,
 * keeps it by calling Beat more often than the lapse, and gives it up with Release, ReturnToQueue
 * or LeaveAll. The updates carry their ownership test in the WHERE clause, so a seat that has lost
 * an order changes nothing in it.
 */
#include "core/store/OrderOwners.h"

#include <cstdlib>
#include <ctime>

#include "core/store/Database.h"
#include "core/store/Dialect.h"

namespace pthost {

namespace {

constexpr int64_t kDefaultLapseSeconds = 30;

} // namespace

int64_t WallNow() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t OwnerLapseSetting(Database& db) {
  Statement query = db.Prepare("SELECT value FROM settings WHERE name = 'owner_lapse_seconds'");
  if (!query.Step())
    return kDefaultLapseSeconds;
  // A value that is not a number reads as 0 and so falls back to the default, as a zero or
  // negative one does.
  const int64_t value = std::atoll(query.Text(0).c_str());
  return value > 0 ? value : kDefaultLapseSeconds;
}

namespace {

// All five owner columns are cleared together, since a NULL token alone is what marks an order as
// free.
constexpr const char* kNoOwner = "owner_token = NULL, owner_seat = NULL, owner_operator = NULL, "
                                 "owner_since = NULL, owner_heartbeat = NULL";
// Only an order in service moves to the open queue; a postponed or closed one stays where it is.
constexpr const char* kBackToQueue =
    "UPDATE orders SET queue = CASE queue WHEN 'service' THEN 'open' ELSE queue END, ";
// Rows this seat may let go: its own and those nobody owns.
constexpr const char* kMineOrNobodys = " WHERE id = ?1 AND (owner_token IS NULL OR owner_token = ?2)";

} // namespace

// The lapse is settled here once; a later change of the setting reaches only objects built after
// it.
OrderOwners::OrderOwners(Database& db, std::string token, WallClock now, int64_t lapseSeconds)
    : db_(db), token_(std::move(token)), now_(std::move(now)),
      lapseSeconds_(lapseSeconds > 0 ? lapseSeconds : OwnerLapseSetting(db)) {}

void OrderOwners::SetSeat(int32_t seat, int32_t operatorId) {
  seat_ = seat;
  operator_ = operatorId;
}

// Claiming an order this seat already owns succeeds again and keeps owner_since, renewing only the
// heartbeat. The queue column is left alone, unlike in TakeNext.
Claim OrderOwners::Take(int64_t orderId, bool takeOver) {
  const int64_t now = now_();
  // One statement: of two seats that claim at once, the second finds the first's token.
  const int64_t changed =
      db_.Prepare(
             "UPDATE orders SET owner_token = ?2, owner_seat = ?3, owner_operator = ?4, "
             "owner_since = CASE WHEN owner_token = ?2 THEN owner_since ELSE ?5 END, owner_heartbeat = ?5 "
             "WHERE id = ?1 AND (owner_token IS NULL OR owner_token = ?2 OR (?6 = 1 AND owner_heartbeat < "
             "?7))")
          .Bind(1, orderId)
          .Bind(2, token_)
          .Bind(3, seat_)
          .Bind(4, operator_)
          .Bind(5, now)
          .Bind(6, takeOver ? 1 : 0)
          .Bind(7, now - lapseSeconds_)
          .Run();
  if (changed == 1)
    return {ClaimResult::Taken, std::nullopt};
  std::optional<OrderOwner> owner = OwnerOf(orderId);
  if (!owner)
    return {ClaimResult::HeldByAnother, std::nullopt}; // no such order: nothing to take
  // The same strict limit as in the UPDATE: with a lapse of 30 and the clock at 1000, a heartbeat
  // of 969 has lapsed and one of 970 has not.
  const bool lapsed = owner->heartbeat < now - lapseSeconds_;
  return {lapsed ? ClaimResult::Lapsed : ClaimResult::HeldByAnother, owner};
}

// The sub-select picks the lowest order_no, and the outer test of owner_token keeps the update off
// a row that has gained an owner. RETURNING hands back the id, so no second query has to guess
// which row was taken.
std::optional<int64_t> OrderOwners::TakeNext() {
  const int64_t now = now_();
  Statement take = db_.Prepare(
      std::string(
          "UPDATE orders SET queue = 'service', owner_token = ?1, owner_seat = ?2, owner_operator = ?3, "
          "owner_since = ?4, owner_heartbeat = ?4 "
          "WHERE owner_token IS NULL AND id = (SELECT id FROM orders WHERE queue = 'open' AND "
          "owner_token IS NULL ORDER BY order_no LIMIT 1") +
      SkipLockedRows(db_.Kind()) + ") RETURNING id");
  take.Bind(1, token_).Bind(2, seat_).Bind(3, operator_).Bind(4, now);
  const std::optional<int64_t> taken = db_.QueryInt(take);
  take.Run();
  return taken;
}

std::optional<OrderOwner> OrderOwners::OwnerOf(int64_t orderId) {
  Statement query =
      db_.Prepare("SELECT owner_token, owner_seat, owner_operator, owner_since, owner_heartbeat "
                  "FROM orders WHERE id = ?1 AND owner_token IS NOT NULL");
  query.Bind(1, orderId);
  if (!query.Step())
    return std::nullopt;
  return OrderOwner{query.Text(0), static_cast<int32_t>(query.Int(1)), static_cast<int32_t>(query.Int(2)),
                    query.Int(3), query.Int(4)};
}

// Only finds the order. To get it, the seat calls Take with takeOver set, which tests the
// heartbeat again.
std::optional<int64_t> OrderOwners::LapsedOrder() {
  Statement query = db_.Prepare("SELECT id FROM orders WHERE queue = 'service' AND owner_token IS NOT NULL "
                                "AND owner_heartbeat < ?1 ORDER BY order_no LIMIT 1");
  query.Bind(1, now_() - lapseSeconds_);
  return db_.QueryInt(query);
}

int64_t OrderOwners::OrdersLeft() {
  Statement query = db_.Prepare("SELECT count(*) FROM orders WHERE queue IN ('open', 'service')");
  return db_.QueryInt(query).value_or(0);
}

// An order another seat has taken over carries that seat's token, so a late beat does not touch
// it.
void OrderOwners::Beat() {
  db_.Prepare("UPDATE orders SET owner_heartbeat = ?2 WHERE owner_token = ?1")
      .Bind(1, token_)
      .Bind(2, now_())
      .Run();
}

// The queue column stays as it was, so an order released while in service is still in service,
// without an owner.
void OrderOwners::Release(int64_t orderId) {
  db_.Prepare(std::string("UPDATE orders SET ") + kNoOwner + kMineOrNobodys)
      .Bind(1, orderId)
      .Bind(2, token_)
      .Run();
}

void OrderOwners::ReturnToQueue(int64_t orderId) {
  db_.Prepare(std::string(kBackToQueue) + kNoOwner + kMineOrNobodys).Bind(1, orderId).Bind(2, token_).Run();
}

void OrderOwners::LeaveAll() {
  db_.Prepare(std::string(kBackToQueue) + kNoOwner + " WHERE owner_token = ?1").Bind(1, token_).Run();
}

} // namespace pthost
