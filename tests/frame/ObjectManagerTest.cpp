/*
 * Checks the table in which the object manager keeps blanks and the proxies for the host's calls,
 * connections and sessions. Proxies are made on first request and found by handle afterwards;
 * blanks are created explicitly and found by identity. The manager owns the entries, so releasing,
 * removing or deleting an object and freeing the manager must all leave the table consistent.
 * Messages recorded by the test host show when a session was really freed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "ManagerFixture.h"
#include "frame/ObjectManager.h"
#include "frame/RMTCall.h"
#include "frame/RMTConn.h"
#include "frame/RMTSession.h"
#include "frame/Registration.h"
#include "support/TestBlank.h"
#include "support/TestHost.h"

namespace pt::test {
namespace {

using ObjectManagerTest = ManagerTest;

TEST_F(ObjectManagerTest, AProxyIsMadeOnceForEachHandle) {
  tRMTCall* call = manager().GetCallProxy(5);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(manager().GetCallProxy(5), call);
  EXPECT_EQ(manager().Count(), 1);
  EXPECT_EQ(call->Handle(), 5u);
  // Handle 0 means no object, so it gives null and leaves no entry.
  EXPECT_EQ(manager().GetCallProxy(0), nullptr);
  EXPECT_EQ(manager().Count(), 1);
}

TEST_F(ObjectManagerTest, AHandleOfAnotherKindIsNotUsedAsASession) {
  tRMTCall* call = manager().GetCallProxy(5);
  // The handle already belongs to a call, so the other kinds answer null instead of replacing it
  // or adding a second entry.
  EXPECT_EQ(manager().GetSessionProxy(5), nullptr);
  EXPECT_EQ(manager().GetConnProxy(5), nullptr);
  EXPECT_EQ(manager().Count(), 1);
  EXPECT_EQ(manager().FindObject(5), call);
}

TEST_F(ObjectManagerTest, ReleasingASessionSaysGoodbyeToTheHost) {
  manager().GetSessionProxy(9);
  EXPECT_TRUE(manager().ReleaseObject(9));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].code, hmReleaseSession);
  EXPECT_EQ(host.Messages()[0].handle, 9u);
  // The goodbye names the session by the message handle alone.
  EXPECT_FALSE(host.Messages()[0].hadBlock);
  EXPECT_EQ(manager().Count(), 0);
}

TEST_F(ObjectManagerTest, ReleasingAnUnknownKeyFreesNothing) {
  manager().GetConnProxy(3);
  EXPECT_FALSE(manager().ReleaseObject(4));
  EXPECT_FALSE(manager().ReleaseObject(0));
  EXPECT_EQ(manager().Count(), 1);
}

TEST_F(ObjectManagerTest, AnObjectFreedElsewhereLeavesTheTable) {
  manager().GetConnProxy(3);
  // Ownership passes to the caller: the entry is gone at once, but the object lives as long as the
  // pointer.
  std::unique_ptr<tInternalClass> taken = manager().RemoveEntry(3);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(manager().Count(), 0);
  EXPECT_EQ(manager().RemoveEntry(3), nullptr);
}

TEST_F(ObjectManagerTest, ACreatedBlankForgetsItsCreationKey) {
  auto* blank = dynamic_cast<tRMTBlank*>(manager().CreateBlank(101, 0, 2, 33, nullptr, 0));
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(manager().FindBlank(blank->Identity()), blank);
  // The blank was created with 2 and 33, yet it asks the host for its key, and with no answer both
  // parts are -1.
  EXPECT_EQ(blank->GetDatabaseKey(), (tDatabaseKey{-1, -1}));
  EXPECT_EQ(host.MessagesWith(hmGetDatabaseKey).size(), 1u);
}

TEST_F(ObjectManagerTest, BlankIdentitiesAreNotProxyKeys) {
  tBlankInterface* blank = manager().CreateBlank(101, 0, 0, 1, nullptr, 0);
  ASSERT_NE(blank, nullptr);
  // A blank under this number does not prevent a call proxy with the same number, so the table may
  // hold two entries for one key.
  tRMTCall* call = manager().GetCallProxy(blank->Identity());
  ASSERT_NE(call, nullptr);
  // Both pointers are converted to the shared base class, since the two types cannot be compared
  // directly.
  EXPECT_NE(static_cast<tInternalClass*>(call), static_cast<tInternalClass*>(blank));
  EXPECT_EQ(manager().FindBlank(blank->Identity()), blank);
}

TEST_F(ObjectManagerTest, AReleaseDuringExecutionWaitsForTheGuard) {
  tBlankInterface* blank = manager().CreateBlank(101, 0, 0, 1, nullptr, 0);
  const int destroyedBefore = TestBlank::destroyed;
  {
    tObjectManager::tExecutionGuard outer(manager(), blank);
    {
      tObjectManager::tExecutionGuard inner(manager(), blank);
      EXPECT_TRUE(manager().ReleaseObject(blank->Identity()));
      // The entry disappears at once, so the blank can no longer be found, while the object itself
      // must live on because its code may still be running.
      EXPECT_EQ(manager().Count(), 0);
    }
    // Leaving the inner guard is not enough; only the end of the outermost one frees the blank.
    EXPECT_EQ(TestBlank::destroyed, destroyedBefore);
  }
  EXPECT_EQ(TestBlank::destroyed, destroyedBefore + 1);
}

TEST_F(ObjectManagerTest, FreeingTheManagerFreesEveryObject) {
  manager().CreateBlank(101, 0, 0, 1, nullptr, 0);
  manager().CreateBlank(102, 0, 0, 2, nullptr, 0);
  manager().GetSessionProxy(9);
  const int destroyedBefore = TestBlank::destroyed;
  ExchangeObjectManager(nullptr);
  EXPECT_EQ(TestBlank::destroyed, destroyedBefore + 2);
  // The callback is still registered when the manager is freed directly, so the session can say
  // goodbye.
  EXPECT_EQ(host.MessagesWith(hmReleaseSession).size(), 1u);
}

// Mass release leaves gaps in the table that later creations close up; the entries left must
// keep their keys, the earlier of two entries with one key must still win, and shutdown must
// still free them in creation order.
TEST_F(ObjectManagerTest, AfterManyReleasesTheRestKeepTheirKeysAndTheirOrder) {
  tBlankInterface* blank = manager().CreateBlank(101, 0, 0, 1, nullptr, 0);
  ASSERT_NE(blank, nullptr);
  const uint32_t shared = blank->Identity();
  ASSERT_NE(manager().GetCallProxy(shared), nullptr);
  std::vector<std::pair<uint32_t, tRMTSession*>> kept;
  for (uint32_t handle = 1000; handle < 1300; ++handle) {
    tRMTSession* session = manager().GetSessionProxy(handle);
    // Every seventh handle stays: 43 of the 300, from 1001 to 1295, with gaps of six between them.
    if (handle % 7 == 0)
      kept.emplace_back(handle, session);
  }
  for (uint32_t handle = 1000; handle < 1300; ++handle)
    if (handle % 7 != 0) {
      EXPECT_TRUE(manager().ReleaseObject(handle));
    }
  for (uint32_t handle = 2000; handle < 2100; ++handle)
    kept.emplace_back(handle, manager().GetSessionProxy(handle));
  // The blank and the call share one key but count as two; with 43 old and 100 new sessions the
  // table holds 145 entries.
  EXPECT_EQ(manager().Count(), 2 + static_cast<int>(kept.size()));
  EXPECT_EQ(manager().FindBlank(shared), blank);
  // The general lookup must also find the blank, since it was entered before the call.
  EXPECT_EQ(manager().FindObject(shared), blank);
  for (const auto& [handle, session] : kept)
    EXPECT_EQ(manager().FindObject(handle), session) << handle;
  // An object freed by someone else after the table closed up still finds its own entry.
  const auto freedElsewhere = kept.begin() + 3;
  // The object is deleted directly and not through the manager, so it has to take its own entry
  // out. Entry 3 is handle 1022, whose place has moved since it was created.
  delete freedElsewhere->second;
  EXPECT_EQ(manager().FindObject(freedElsewhere->first), nullptr);
  kept.erase(freedElsewhere);
  EXPECT_EQ(manager().Count(), 2 + static_cast<int>(kept.size()));

  // Drops the goodbyes of the sessions released so far, so that only those sent at shutdown are
  // compared, in order.
  host.ClearMessages();
  ExchangeObjectManager(nullptr);
  std::vector<uint32_t> released;
  for (const auto& message : host.MessagesWith(hmReleaseSession))
    released.push_back(message.handle);
  std::vector<uint32_t> expected;
  for (const auto& entry : kept)
    expected.push_back(entry.first);
  EXPECT_EQ(released, expected);
}

} // namespace
} // namespace pt::test
