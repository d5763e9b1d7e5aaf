/*
 * Checks how identities are handed out to blanks and found again through the one registry all
 * tests share. Because its numbers run on, the tests compare handles with each other and not with
 * fixed values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/HandleRegistry.h"
#include "frame/ObjectManager.h"
#include "support/TestBlank.h"
#include "support/TestHost.h"

namespace pt::test {
namespace {

TEST(HandleRegistryTest, HandlesAreNonZeroAndNeverReused) {
  TestHost host;
  auto first = std::make_unique<TestBlank>(1, 0, 0, 0);
  const uint32_t firstHandle = first->Identity();
  EXPECT_NE(firstHandle, 0u);
  EXPECT_EQ(tHandleRegistry::Instance().Find(firstHandle), first.get());
  EXPECT_EQ(tHandleRegistry::Instance().HandleOf(first.get()), firstHandle);
  first.reset();
  EXPECT_EQ(tHandleRegistry::Instance().Find(firstHandle), nullptr);

  auto second = std::make_unique<TestBlank>(1, 0, 0, 0);
  // The first blank is already gone, yet its number is not given out again.
  EXPECT_GT(second->Identity(), firstHandle);
  EXPECT_EQ(tHandleRegistry::Instance().Find(0), nullptr);
}

TEST(HandleRegistryTest, AHandleInUseAsAKeyIsSkipped) {
  TestHost host;
  ExchangeObjectManager(std::make_unique<tObjectManager>());
  auto probe = std::make_unique<TestBlank>(1, 0, 0, 0);
  const uint32_t next = probe->Identity() + 1;
  // The proxy occupies the number the next blank would get. Blanks and proxies are addressed by
  // the same kind of handle, so the blank must move on to next + 1.
  ObjectManager()->GetCallProxy(next);
  auto blank = std::make_unique<TestBlank>(1, 0, 0, 0);
  EXPECT_EQ(blank->Identity(), next + 1);
  ExchangeObjectManager(nullptr);
}

} // namespace
} // namespace pt::test
