/*
 * Checks how a session proxy names calls to the host and turns the host's answers back into call
 * proxies. A call travels as its 4-byte handle; the handle that comes back is looked up through
 * the manager, so equal handles give the same proxy object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ManagerFixture.h"
#include "frame/RMTCall.h"
#include "frame/RMTSession.h"

namespace pt::test {
namespace {

constexpr uint32_t kSessionHandle = 0x30;

class RMTSessionTest : public ManagerTest {
protected:
  tRMTSession& session() { return *manager().GetSessionProxy(kSessionHandle); }
};

TEST_F(RMTSessionTest, AttachingACallSendsItsHandle) {
  tRMTCall* call = manager().GetCallProxy(0x21);
  session().AttachCall(call);
  const TestHost::Message message = OnlyMessage();
  EXPECT_EQ(message.code, hmSessionTakeCall);
  EXPECT_EQ(message.handle, kSessionHandle);
  EXPECT_EQ(message.sent, (std::vector<uint8_t>{13, 0, 0, 0, 0, 0, 0, 0, 0, 0x21, 0, 0, 0}));
}

TEST_F(RMTSessionTest, AttachCallAsSendsTheLetterThenTheHandle) {
  session().AttachCallAs('B', 0x21);
  // The one-byte letter sits at 9 and pushes the handle to 10, unaligned, which makes the length
  // 14.
  EXPECT_EQ(OnlyMessage().sent, (std::vector<uint8_t>{14, 0, 0, 0, 0, 0, 0, 0, 0, 'B', 0x21, 0, 0, 0}));
}

TEST_F(RMTSessionTest, TheSessionsCallBecomesACallProxy) {
  // Unserved, the request yields no handle and so a null proxy.
  EXPECT_EQ(session().GetCall(), nullptr);
  host.ServeInt(hmGetSessionCall, 9, 0x22);
  tRMTCall* call = session().GetCall();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->Handle(), 0x22u);
  // A different request answering the same handle must return the very same pointer.
  host.ServeInt(hmGetSelectedCall, 9, 0x22);
  EXPECT_EQ(session().GetSelectedCall(), call);
}

TEST_F(RMTSessionTest, LockAndQueueRequestsHaveNoBlock) {
  session().Lock();
  session().Unlock();
  session().ReturnToQueue();
  session().ReleaseConnection();
  const std::vector<uint32_t> expected = {hmLockSession, hmUnlockSession, hmReturnToQueue,
                                          hmReleaseConnection};
  ASSERT_EQ(host.Messages().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(host.Messages()[i].code, expected[i]);
    EXPECT_FALSE(host.Messages()[i].hadBlock);
  }
}

// The inner braces destroy the session before the check, so a message sent by its destructor would
// be caught.
TEST_F(RMTSessionTest, ASessionWithoutAHandleSaysNothingWhenFreed) {
  { tRMTSession session(0); }
  EXPECT_TRUE(host.Messages().empty());
}

} // namespace
} // namespace pt::test
