/*
 * Checks what a call proxy sends to the host and what it makes of the answers. The test host
 * records each message and answers only the codes a test has served, so a test sees both the bytes
 * sent and the value used when no answer comes. Message fields start at byte 9, after the header,
 * and numbers are little-endian. Dial addresses also pass through a cache in the proxy, which
 * later calls can read back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ManagerFixture.h"
#include "frame/RMTCall.h"

namespace pt::test {
namespace {

constexpr uint32_t kCallHandle = 0x20;

class RMTCallTest : public ManagerTest {
protected:
  // Asks the manager each time; the cache tests need the state kept by one call() to be visible
  // through the next, so the same handle must lead to the same proxy state.
  tRMTCall& call() { return *manager().GetCallProxy(kCallHandle); }
};

TEST_F(RMTCallTest, NumericQueriesFallBackToTheirDefaults) {
  struct Case {
    uint32_t code;
    // Returning double lets one table hold integer, character, boolean and time queries; the
    // letter default ' ' is compared as 32.0.
    std::function<double(tRMTCall&)> ask;
    // What the proxy returns when the host does not serve the code.
    double unserved;
    // Whole message length: 9 header bytes plus a 4-byte result make 13, and plus an 8-byte time
    // make 17.
    uint32_t size;
  };
  const Case cases[] = {
      {hmGetCallState, [](tRMTCall& c) { return c.GetState(); }, 0, 13},
      {hmGetCallTalkState, [](tRMTCall& c) { return c.GetTalkState(); }, 0, 13},
      {hmGetCallHandOver, [](tRMTCall& c) { return c.GetHandOver(); }, 0, 13},
      {hmGetCallLetter, [](tRMTCall& c) { return c.GetLetter(); }, ' ', 13},
      {hmGetCallAccountValue, [](tRMTCall& c) { return c.GetAccountValue(); }, -1, 13},
      {hmGetCallTime, [](tRMTCall& c) { return c.GetTime(); }, -1.0, 17},
      {hmGetCallChannel, [](tRMTCall& c) { return c.GetChannel(); }, -1, 13},
      {hmGetCallRouteA, [](tRMTCall& c) { return c.GetRouteA(); }, -1, 13},
      {hmGetCallRouteB, [](tRMTCall& c) { return c.GetRouteB(); }, -1, 13},
      {hmGetCallTimer, [](tRMTCall& c) { return c.GetTimer(); }, -1, 13},
      {hmGetCallIncoming, [](tRMTCall& c) { return c.GetIncoming(); }, 0, 13},
      {hmGetCallAccountValue2, [](tRMTCall& c) { return c.GetAccountValue2(); }, -1, 13},
  };
  for (const Case& c : cases) {
    // Earlier rows leave their messages behind, and OnlyMessage has to see this query alone.
    host.ClearMessages();
    EXPECT_EQ(c.ask(call()), c.unserved) << std::hex << c.code;
    const TestHost::Message message = OnlyMessage();
    EXPECT_EQ(message.code, c.code);
    EXPECT_EQ(message.handle, kCallHandle);
    EXPECT_EQ(message.sent.size(), c.size) << std::hex << c.code;
  }
}

TEST_F(RMTCallTest, AnsweredValuesAreRead) {
  host.ServeInt(hmGetCallChannel, 9, 14);
  // 0x100 is stored as 00 01 00 00, so byte 9 is zero and the answer reads as false.
  host.ServeInt(hmGetCallIncoming, 9, 0x100); // only the low byte counts
  host.Serve(hmGetCallTime, [](uint32_t, BlockView* b) {
    b->setF64(9, 45000.5);
    return true;
  });
  host.Serve(hmGetCallLetter, [](uint32_t, BlockView* b) {
    b->setU8(9, 'B');
    return true;
  });
  EXPECT_EQ(call().GetChannel(), 14);
  EXPECT_FALSE(call().GetIncoming());
  EXPECT_EQ(call().GetTime(), 45000.5);
  EXPECT_EQ(call().GetLetter(), 'B');
}

// The capacity, 128, goes out at bytes 9 to 12 and the text is read from byte 13. An unanswered
// query gives an empty string.
TEST_F(RMTCallTest, TextQueriesSendTheirCapacity) {
  EXPECT_EQ(call().GetNumber(), "");
  const TestHost::Message message = OnlyMessage();
  EXPECT_EQ(message.sent.size(), 146u);
  EXPECT_EQ(std::vector<uint8_t>(message.sent.begin() + 9, message.sent.begin() + 13),
            (std::vector<uint8_t>{128, 0, 0, 0}));
  host.Serve(hmGetCallerNumber, [](uint32_t, BlockView* b) {
    b->setFixedText(13, 128, "4951234567");
    return true;
  });
  EXPECT_EQ(call().GetCallerNumber(), "4951234567");
}

// The text ends at the stated length or at the first zero byte, whichever comes first: length 7
// over "abc", zero, "def" gives "abc", while length 2 over "abc" gives "ab".
TEST_F(RMTCallTest, CallInfoEndsAtTheFirstZeroByte) {
  host.Serve(hmGetCallInfo, [](uint32_t, BlockView* b) {
    b->setI32(9, 7);
    b->copyIn(13, std::vector<uint8_t>{'a', 'b', 'c', 0, 'd', 'e', 'f'});
    return true;
  });
  EXPECT_EQ(call().GetInfo(), "abc");
  host.Serve(hmGetCallInfo, [](uint32_t, BlockView* b) {
    b->setI32(9, 2);
    b->copyIn(13, std::vector<uint8_t>{'a', 'b', 'c', 0});
    return true;
  });
  EXPECT_EQ(call().GetInfo(), "ab");
}

// SetDialAddress fills in the channel from the host's answers before sending. Byte 9 is 0 when an
// address follows in bytes 10 to 410, and 1 when there is none. The cache ends up holding the
// address as sent, channel included.
TEST_F(RMTCallTest, AHandedOverDialAddressGetsTheCallsChannel) {
  host.ServeInt(hmGetCallState, 9, 3);
  host.ServeInt(hmGetCallChannel, 9, 14);
  tDialAddress address = tDialAddress::Template();
  address.SetNumber("84951234567");
  call().SetDialAddress(address);
  const TestHost::Message sent = host.MessagesWith(hmSetDialAddress).back();
  EXPECT_EQ(sent.sent[9], 0);
  const tDialAddress onWire = tDialAddress::FromBytes(std::span(sent.sent).subspan(10, 401));
  EXPECT_EQ(onWire.Channel(), 14);
  EXPECT_EQ(onWire.Number(), "84951234567");
  EXPECT_EQ(call().CachedDialAddress(), onWire);

  // The host still offers channel 14, yet in state 11 the address is cached with -1, so the state
  // decides whether the channel is used.
  host.ServeInt(hmGetCallState, 9, 11); // no channel in this state
  call().SetDialAddress(address);
  EXPECT_EQ(call().CachedDialAddress().Channel(), -1);

  call().SetDialAddress(std::nullopt);
  EXPECT_EQ(host.MessagesWith(hmSetDialAddress).back().sent[9], 1);
}

// An unanswered request and an answer with byte 9 set to 1 both mean no address. The second must
// leave the cache alone, so the last address fetched is still there afterwards.
TEST_F(RMTCallTest, AFetchedDialAddressRefreshesTheCache) {
  EXPECT_FALSE(call().GetDialAddress().has_value());
  tDialAddress address = tDialAddress::Template();
  address.SetNumber("123");
  host.Serve(hmGetDialAddress, [&](uint32_t, BlockView* b) {
    b->copyIn(10, address.Bytes());
    return true;
  });
  ASSERT_TRUE(call().GetDialAddress().has_value());
  EXPECT_EQ(call().CachedDialAddress(), address);
  host.Serve(hmGetDialAddress, [](uint32_t, BlockView* b) {
    b->setU8(9, 1);
    return true;
  });
  EXPECT_FALSE(call().GetDialAddress().has_value());
  EXPECT_EQ(call().CachedDialAddress(), address);
}

// Messages are matched by position, so the order of the calls above the checks matters. Release
// carries no value and goes out without a block.
TEST_F(RMTCallTest, CommandsCarryTheirValue) {
  call().SetTimer(30);
  call().SetFinalState(9);
  call().SetOption(0);
  call().SetAutoDial(0);
  call().Release();
  call().Drop();
  const std::vector<TestHost::Message>& sent = host.Messages();
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].sent[9], 30);
  EXPECT_EQ(sent[1].code, hmSetCallFinalState);
  EXPECT_EQ(sent[1].sent[9], 9);
  EXPECT_EQ(sent[4].code, hmReleaseCall);
  EXPECT_FALSE(sent[4].hadBlock);
  EXPECT_EQ(sent[5].code, hmDropCall);
}

TEST_F(RMTCallTest, CountersAreReadWithTheirResultCode) {
  int32_t rc = -1;
  const tCallCounters none = call().GetCounters(&rc);
  EXPECT_EQ(none.third, 0);
  // PT_OK therefore does not show that the counters were filled in.
  EXPECT_EQ(rc, PT_OK); // the test host always reports success in the out-parameter
  // The four counters lie back to back: 4 bytes at 9, 4 at 13, 8 at 17 and an 8-byte floating
  // value at 25.
  host.Serve(hmGetCallCounters, [](uint32_t, BlockView* b) {
    b->setI32(9, 1);
    b->setI32(13, 2);
    b->setI64(17, 3);
    b->setF64(25, 4.5);
    return true;
  });
  const tCallCounters counters = call().GetCounters(&rc);
  EXPECT_EQ(counters.first, 1);
  EXPECT_EQ(counters.second, 2);
  EXPECT_EQ(counters.third, 3);
  EXPECT_EQ(counters.fourth, 4.5);
}

} // namespace
} // namespace pt::test
