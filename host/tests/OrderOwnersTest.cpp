// One owner per order: two seats on one store claim the same order, a live owner keeps
// it, a lapsed one loses it only to a take-over, and a seat that goes leaves nothing in
// service behind it.
#include <gtest/gtest.h>

#include <memory>

#include "TestStores.h"
#include "core/store/OrderOwners.h"
#include "core/store/Store.h"

namespace pthost {
namespace {

class OrderOwnersTest : public ::testing::TestWithParam<Backend> {
protected:
  OrderOwnersTest() {
    db_.Prepare("INSERT INTO orders(id, order_no, created, queue) VALUES(7, 1007, 1, 'service')").Run();
    first_.SetSeat(1, 21);
    second_.SetSeat(2, 22);
  }

  std::string Queue() {
    Statement query = db_.Prepare("SELECT queue FROM orders WHERE id = 7");
    return query.Step() ? query.Text(0) : "";
  }

  int64_t now_ = 1'700'000'000;
  TestStore where_{GetParam()};
  std::unique_ptr<Database> store_ = OpenStore(where_.Where());
  Database& db_ = *store_;
  OrderOwners first_{db_, "first", [this] { return now_; }, 30};
  OrderOwners second_{db_, "second", [this] { return now_; }, 30};
};

TEST_P(OrderOwnersTest, ALiveOwnerKeepsTheOrderALapsedOneLosesItOnlyToATakeOver) {
  ASSERT_EQ(first_.Take(7).result, ClaimResult::Taken);
  EXPECT_EQ(first_.Take(7).result, ClaimResult::Taken) << "its own order again";

  const Claim held = second_.Take(7, true);
  EXPECT_EQ(held.result, ClaimResult::HeldByAnother) << "a live owner is not taken over";
  ASSERT_TRUE(held.owner);
  EXPECT_EQ(held.owner->seat, 1);
  EXPECT_EQ(held.owner->operatorId, 21);
  EXPECT_EQ(held.owner->since, now_);

  now_ += 20;
  first_.Beat();
  now_ += 20;
  EXPECT_EQ(second_.Take(7).result, ClaimResult::HeldByAnother) << "the heartbeat kept it alive";
  now_ += 11;
  const Claim lapsed = second_.Take(7);
  EXPECT_EQ(lapsed.result, ClaimResult::Lapsed) << "31 s without a heartbeat";
  EXPECT_EQ(second_.OwnerOf(7)->token, "first") << "nothing taken without the question";
  EXPECT_EQ(second_.Take(7, true).result, ClaimResult::Taken);
  EXPECT_EQ(first_.OwnerOf(7)->token, "second");
  EXPECT_EQ(first_.OwnerOf(7)->since, now_);

  // The first seat wakes up: its heartbeat and its letting go touch the other's order not.
  first_.Beat();
  first_.Release(7);
  first_.LeaveAll();
  EXPECT_EQ(second_.OwnerOf(7)->heartbeat, now_);
  EXPECT_EQ(second_.OwnerOf(7)->token, "second");
  EXPECT_EQ(first_.Take(7).result, ClaimResult::HeldByAnother);
}

TEST_P(OrderOwnersTest, ASeatThatGoesLeavesItsOrdersInTheOpenQueueWithoutAnOwner) {
  ASSERT_EQ(first_.Take(7).result, ClaimResult::Taken);
  first_.LeaveAll();
  EXPECT_EQ(Queue(), "open");
  EXPECT_FALSE(second_.OwnerOf(7));
  EXPECT_EQ(second_.Take(7).result, ClaimResult::Taken);
  second_.Release(7);
  EXPECT_FALSE(first_.OwnerOf(7));
}

INSTANTIATE_TEST_SUITE_P(Backends, OrderOwnersTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

} // namespace
} // namespace pthost
