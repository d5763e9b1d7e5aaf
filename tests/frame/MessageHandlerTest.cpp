#include <gtest/gtest.h>

#include <vector>

#include "PluginFixture.h"

namespace pt::test {
namespace {

class MessageHandlerTest : public PluginTest {
protected:
  void SetUp() override { ASSERT_TRUE(Initialize()); }
};

TEST_F(MessageHandlerTest, ABlockTooSmallForTheHeaderIsLeftUntouched) {
  Block block(64);
  block.view().setU32(0, 8);
  block.view().fill(4, 60, 0xAB);
  const std::vector<uint8_t> before = block.bytes();
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetClassValue, &block, rc), 0);
  EXPECT_EQ(rc, PT_ERR_SIZE);
  EXPECT_EQ(block.bytes(), before);
}

TEST_F(MessageHandlerTest, ABlockSmallerThanTheMessageNeedsAnswersCode7InTheBlock) {
  Block block(12);
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetClassValue, &block, rc), 0);
  EXPECT_EQ(rc, PT_ERR_SIZE);
  EXPECT_EQ(block.view().i32(4), PT_ERR_SIZE);
  EXPECT_EQ(block.view().u8(8), 0);
}

TEST_F(MessageHandlerTest, ANullBlockForAMessageWithPayloadAnswersCode2) {
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetClassValue, nullptr, rc), 0);
  EXPECT_EQ(rc, PT_ERR_NO_BLOCK);
}

TEST_F(MessageHandlerTest, ResultCodeAndFlagGoIntoTheBlockAndTheOutParameter) {
  Block block(13);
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
      {0, 0x0000, PT_ERR_NOT_HANDLED},       {0, 0x0007, PT_ERR_NOT_HANDLED},
      {0, 0xFFFF, PT_ERR_NOT_HANDLED},       {0, 0x50005, PT_ERR_NOT_HANDLED},
      {0, 0x20001, PT_ERR_NOT_HANDLED},      {0, 0x70003, PT_ERR_NOT_HANDLED},
      {blank, 0x30013, PT_ERR_NOT_HANDLED},  {blank, 0x30043, PT_ERR_NOT_HANDLED},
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

}  // namespace
}  // namespace pt::test
