/*
 * Checks each message the plug-in sends to the host, byte for byte where the layout matters, and
 * how the answer is read back. A first call usually goes unanswered, which shows the default and
 * leaves exactly one recorded message to compare; a handler is then served and the call repeated.
 * The helper that inspects the single message must therefore run before the second call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "ManagerFixture.h"
#include "frame/HostLink.h"
#include "frame/RMTSession.h"
#include "rtl/Codec.h"

namespace pt::test {
namespace {

using HostLinkTest = ManagerTest;

// A block as the plug-in must send it: the size, an empty header, then the given payload.
std::vector<uint8_t> Sent(uint32_t size, std::vector<uint8_t> payload) {
  std::vector<uint8_t> bytes(size, 0);
  // The size is stored low byte first, and two bytes are enough for sizes up to 65535: 1046 is
  // 0x0416 and becomes 16 04.
  bytes[0] = static_cast<uint8_t>(size & 0xFF);
  bytes[1] = static_cast<uint8_t>(size >> 8);
  std::copy(payload.begin(), payload.end(), bytes.begin() + 9);
  return bytes;
}

TEST(SendToHostTest, WithoutACallbackNothingIsSentAndTheCodeIs10) {
  // No fixture is used here, so no callback is registered and the call must fail without one.
  int32_t rc = -1;
  EXPECT_FALSE(SendToHost(0, hmFormShown, nullptr, &rc));
  EXPECT_EQ(rc, PT_ERR_NO_CALLBACK);
  EXPECT_EQ(HostParamInt(PT_PARAM_OPERATOR, -1), -1);
}

TEST_F(HostLinkTest, ACallbackFailureIsCaughtWithCode1) {
  host.Serve(hmFormShown, [](uint32_t, BlockView*) -> bool { throw std::runtime_error("host failed"); });
  int32_t rc = -1;
  // The host's exception must not travel into the caller; it becomes a false result with a code.
  EXPECT_FALSE(SendToHost(0, hmFormShown, nullptr, &rc));
  EXPECT_EQ(rc, PT_ERR_EXCEPTION);
}

TEST_F(HostLinkTest, MessagesCarryTheRegisteredTypeAndTheHandle) {
  host.ServeEmpty(hmFormShown);
  int32_t rc = -1;
  EXPECT_TRUE(SendToHost(42, hmFormShown, nullptr, &rc));
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(OnlyMessage().typeId, 12);
  EXPECT_EQ(OnlyMessage().handle, 42u);
}

TEST_F(HostLinkTest, HostParametersAreAskedByNumberWithTheCapacityOfTheAnswer) {
  EXPECT_EQ(HostParamInt(PT_PARAM_NEAR_LIMIT_SECONDS, 30), 30);
  // The payload is parameter 101 and a capacity of 4 bytes; the value follows at 17, so 17 + 4 =
  // 21 is the whole block.
  EXPECT_EQ(OnlyMessage().sent, Sent(21, {101, 0, 0, 0, 4, 0, 0, 0}));
  host.ServeInt(hmGetHostParam, 17, 45);
  EXPECT_EQ(HostParamInt(PT_PARAM_NEAR_LIMIT_SECONDS, 30), 45);
}

TEST_F(HostLinkTest, TheLongDistancePrefixDefaultsTo8) {
  EXPECT_EQ(HostParamText(PT_PARAM_LONG_DISTANCE_PREFIX, "8"), "8");
  const TestHost::Message message = OnlyMessage();
  EXPECT_EQ(message.sent.size(), static_cast<size_t>(PT_SIZE_hmGetHostParamText));
  EXPECT_EQ(std::vector<uint8_t>(message.sent.begin() + 9, message.sent.begin() + 17),
            (std::vector<uint8_t>{111, 0, 0, 0, 0x00, 0x80, 0, 0}));
  host.Serve(hmGetHostParam, [](uint32_t, BlockView* block) {
    block->setFixedText(17, 32768, "810");
    return true;
  });
  EXPECT_EQ(HostParamText(PT_PARAM_LONG_DISTANCE_PREFIX, "8"), "810");
}

TEST_F(HostLinkTest, KeyPressedSendsKeyAndShiftAndReadsWhatTheHostDid) {
  EXPECT_FALSE(KeyPressed(112, 5).taken);
  // Key and shift take two bytes each at 9 and 11, and the byte at 15 is where the host says it
  // took the key.
  EXPECT_EQ(OnlyMessage().sent, Sent(16, {112, 0, 5, 0, 0, 0}));
  host.Serve(hmKeyPressed, [](uint32_t, BlockView* block) {
    // The host may replace the key in place, so the answer is read from the field that carried the
    // question.
    block->setU16(9, 113);
    block->setU8(15, 1);
    return true;
  });
  const tKeyPressAnswer answer = KeyPressed(112, 0);
  EXPECT_TRUE(answer.taken);
  EXPECT_EQ(answer.key, 113);
}

TEST_F(HostLinkTest, PrintBlankNamesTheBlankIdentityAndTheForm) {
  PrintBlank(101, 7, 2200);
  const TestHost::Message message = OnlyMessage();
  EXPECT_EQ(message.handle, 101u);
  EXPECT_EQ(message.code, hmPrintBlank);
  // 2200 is 0x0898, hence 98 08. The blank itself is named by the message handle, not in the
  // payload.
  EXPECT_EQ(message.sent, Sent(17, {7, 0, 0, 0, 0x98, 0x08, 0, 0}));
}

TEST_F(HostLinkTest, FindDialNameSendsTheTextAndDefaultsToMinus1) {
  EXPECT_EQ(FindDialName("Тверь"), -1);
  const TestHost::Message message = OnlyMessage();
  ASSERT_EQ(message.sent.size(), 78u);
  EXPECT_EQ(std::string(message.sent.begin() + 9, message.sent.begin() + 14), ToAnsi("Тверь"));
  // Five letters take five bytes in the ANSI code page, from 9 to 13, so the terminator is at 14.
  // The answer is the integer at 74, the last four bytes of the 78.
  EXPECT_EQ(message.sent[14], 0);
  host.ServeInt(hmFindDialName, 74, 3);
  EXPECT_EQ(FindDialName("Тверь"), 3);
}

TEST_F(HostLinkTest, ErrorAndChannelTextsAreReadAsFixedTexts) {
  EXPECT_EQ(GetErrorText(2, 17), "");
  EXPECT_EQ(OnlyMessage().sent, Sent(1046, {2, 0, 0, 0, 17, 0, 0, 0}));
  host.Serve(hmGetErrorText, [](uint32_t, BlockView* block) {
    // 1029 bytes are filled with no terminator, and the reader must still stop after 1024
    // characters.
    block->fill(17, 1029, 'x'); // unterminated
    return true;
  });
  EXPECT_EQ(GetErrorText(2, 17), std::string(1024, 'x'));

  host.Serve(hmGetChannelText, [](uint32_t, BlockView* block) {
    block->setFixedText(21, 32768, "Межгород");
    return true;
  });
  EXPECT_EQ(GetChannelText(5, 2), "Межгород");
  const TestHost::Message channel = host.MessagesWith(hmGetChannelText).back();
  EXPECT_EQ(channel.sent.size(), static_cast<size_t>(PT_SIZE_hmGetChannelText));
  // The two arguments come first and the capacity 32768 third, so the text starts at 21, four
  // bytes later than in the error message.
  EXPECT_EQ(std::vector<uint8_t>(channel.sent.begin() + 9, channel.sent.begin() + 21),
            (std::vector<uint8_t>{5, 0, 0, 0, 2, 0, 0, 0, 0x00, 0x80, 0, 0}));
}

TEST_F(HostLinkTest, TheCurrentSessionBecomesASessionProxy) {
  EXPECT_EQ(GetCurrentSession(), nullptr);
  host.ServeInt(hmGetCurrentSession, 9, 0x44);
  tRMTSession* session = GetCurrentSession();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->Handle(), 0x44u);
  // The manager keeps the proxy under the host's handle, so asking by that handle gives the same
  // object.
  EXPECT_EQ(manager().FindObject(0x44), session);
}

TEST_F(HostLinkTest, WorkplaceNotificationsHaveNoBlock) {
  FormShown();
  FormHidden();
  EXPECT_EQ(IsHostBusy(), 0);
  ASSERT_EQ(host.Messages().size(), 3u);
  EXPECT_EQ(host.Messages()[0].code, hmFormShown);
  EXPECT_FALSE(host.Messages()[0].hadBlock);
  EXPECT_EQ(host.Messages()[1].code, hmFormHidden);
  // Unlike the two notifications this one asks for an answer, so it has a block: 9 bytes of header
  // and 4 for the integer, which stays 0 here.
  EXPECT_EQ(host.Messages()[2].sent, Sent(13, {}));
}

} // namespace
} // namespace pt::test
