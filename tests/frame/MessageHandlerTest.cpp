/*
 * Checks the rules that hold for every incoming message before a particular handler matters: size
 * checks, null blocks, unknown codes and handles, and where the result is written. The code always
 * goes to the out parameter. It is repeated in the block at 4, with a success flag at 8, only if
 * the block is large enough for its header. Most tests send class or blank messages to an
 * initialized plug-in and compare the block before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PluginFixture.h"
#include "frame/ObjectManager.h"

namespace pt::test {
namespace {

class MessageHandlerTest : public PluginTest {
protected:
  void SetUp() override { ASSERT_TRUE(Initialize()); }
};

TEST_F(MessageHandlerTest, ABlockTooSmallForTheHeaderIsLeftUntouched) {
  Block block(64);
  // The size field claims 8 bytes although 64 are there. The header needs 9, so the claim alone
  // decides and even the result code must not be written into the block.
  block.view().setU32(0, 8);
  block.view().fill(4, 60, 0xAB);
  const std::vector<uint8_t> before = block.bytes();
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetClassValue, &block, rc), 0);
  EXPECT_EQ(rc, PT_ERR_SIZE);
  EXPECT_EQ(block.bytes(), before);
}

TEST_F(MessageHandlerTest, ABlockSmallerThanTheMessageNeedsAnswersCode7InTheBlock) {
  // The message needs 13 bytes: 12 is too small for it but enough for the header, so here the
  // refusal is also written into the block.
  Block block(12);
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetClassValue, &block, rc), 0);
  EXPECT_EQ(rc, PT_ERR_SIZE);
  EXPECT_EQ(block.view().i32(4), PT_ERR_SIZE);
  EXPECT_EQ(block.view().u8(8), 0);
}

TEST_F(MessageHandlerTest, ANullBlockForAMessageWithPayloadAnswersCode2) {
  int32_t rc = -1;
  // Without a block the answer has nowhere to go, so this is an error of its own and not a size
  // error.
  EXPECT_EQ(Process(0, pmGetClassValue, nullptr, rc), 0);
  EXPECT_EQ(rc, PT_ERR_NO_BLOCK);
}

TEST_F(MessageHandlerTest, ResultCodeAndFlagGoIntoTheBlockAndTheOutParameter) {
  Block block(13);
  // A leftover code from the caller must be overwritten even on success.
  block.view().setI32(4, 99);
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetClassValue, &block, rc), 1);
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(block.view().i32(4), PT_OK);
  EXPECT_EQ(block.view().u8(8), 1);
}

TEST_F(MessageHandlerTest, CodesWithoutAHandlerAnswerCode3) {
  const uint32_t blank = CreateBlank(101, 1, 0);
  struct Case {
    uint32_t handle;
    uint32_t code;
    int32_t expected;
  };
  const Case cases[] = {
      {0, 0x0000, PT_ERR_NOT_HANDLED},           {0, 0x0007, PT_ERR_NOT_HANDLED},
      {0, 0xFFFF, PT_ERR_NOT_HANDLED},           {0, 0x50005, PT_ERR_NOT_HANDLED},
      {0, 0x20001, PT_ERR_NOT_HANDLED},          {0, 0x70003, PT_ERR_NOT_HANDLED},
      {blank, 0x30013, PT_ERR_NOT_HANDLED},      {blank, 0x30043, PT_ERR_NOT_HANDLED},
      {blank + 1000, 0x30013, PT_ERR_NOT_FOUND},
  };
  for (const Case& c : cases) {
    Block block(64);
    int32_t rc = -1;
    EXPECT_EQ(Process(c.handle, c.code, &block, rc), 0) << std::hex << c.code;
    EXPECT_EQ(rc, c.expected) << std::hex << c.code;
    EXPECT_EQ(block.view().i32(4), c.expected) << std::hex << c.code;
    EXPECT_EQ(block.view().u8(8), 0);
  }
}

// Every prefix of a message shorter than it needs is refused before anything is read or
// written beyond the header.
TEST_F(MessageHandlerTest, EveryTruncatedBlockIsRefusedUntouched) {
  const uint32_t blank = CreateBlank(101, 1, 0);
  struct Command {
    uint32_t code;
    uint32_t minSize;
  };
  const Command commands[] = {
      {pmCreateBlank, PT_MIN_pmCreateBlank},
      {pmGetMacroValue, PT_MIN_pmGetMacroValue},
      {pmGetPrintForms, PT_MIN_pmGetPrintForms},
      {pmGetMacroHelp, PT_MIN_pmGetMacroHelp},
      {pmGetClassValue, PT_MIN_pmGetClassValue},
      {pmSaveState, PT_MIN_pmSaveState},
      {pmGetProperty, PT_MIN_pmGetProperty},
      {pmSetProperty, PT_MIN_pmSetProperty},
      {pmCanDialCall, PT_MIN_BOOL_ANSWER},
      {pmSplitAddress, PT_MIN_pmSplitAddress},
      {pmCallChanged, PT_MIN_pmCallChanged},
      {pmGetDialAddresses, PT_MIN_pmGetDialAddresses},
      {pmTalkFinished, PT_MIN_pmTalkFinished},
      {pmShowInForm, PT_MIN_BOOL_ANSWER},
      {pmGetListText, PT_MIN_pmGetListText},
      {pmGetCallText, PT_MIN_pmGetCallText},
      {pmSetValueList, PT_MIN_pmSetValueList},
      {pmArchive, PT_MIN_BOOL_ANSWER},
      {pmShowSavedBlank, PT_MIN_pmShowSavedBlank},
      {pmGetFormOrigin, PT_MIN_pmGetFormOrigin},
      {pmDescribeSavedBlank, PT_MIN_pmDescribeSavedBlank},
  };
  for (const Command& command : commands) {
    // Codes with 3 in the upper half are addressed to a blank and need its handle; the others are
    // sent with handle 0.
    const uint32_t handle = (command.code >> 16) == 3 ? blank : 0;
    // Starts at the header size, so the code can be written at 4 in every round, and stops one
    // byte short of what the message needs. For a 13-byte message the sizes 9 to 12 are tried.
    for (uint32_t size = PT_BLOCK_HEADER_SIZE; size < command.minSize; ++size) {
      Block block(size);
      // The pattern makes any write behind the header visible, because the payload is compared
      // afterwards.
      block.view().fill(9, size - 9, 0xA5);
      const std::vector<uint8_t> payload(block.bytes().begin() + 9, block.bytes().end());
      int32_t rc = -1;
      ASSERT_EQ(Process(handle, command.code, &block, rc), 0) << std::hex << command.code << " " << size;
      ASSERT_EQ(rc, PT_ERR_SIZE) << std::hex << command.code << " " << size;
      ASSERT_EQ(std::vector<uint8_t>(block.bytes().begin() + 9, block.bytes().end()), payload);
    }
  }
  // No blank method ran in any round, and the count of 1 shows that the shortened create messages
  // made no second blank.
  EXPECT_TRUE(TestBlank::last->calls.empty());
  EXPECT_EQ(ObjectManager()->Count(), 1);
}

} // namespace
} // namespace pt::test
