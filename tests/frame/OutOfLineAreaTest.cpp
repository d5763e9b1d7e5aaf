// Commands that name an area elsewhere in their block by an offset: an area that starts
// inside the header or the fixed fields is refused with code 7 before anything is written,
// so a lying offset can change neither the size field nor a field of the message.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PluginFixture.h"

namespace pt::test {
namespace {

struct AreaCommand {
  const char* name;
  uint32_t handle; // 0: the class; kBlank: the live blank
  uint32_t code;
  uint32_t fixedSize;
  uint32_t lengthAt;
  uint32_t offsetAt;
  int32_t firstOffset; // below it the offset means "no area" or is another refusal
};

constexpr uint32_t kBlank = 0xFFFFFFFF;
constexpr int32_t kAreaLength = 8;
constexpr uint32_t kSlack = 64;

// clang-format off
const AreaCommand kCommands[] = {
    {"pmCreateBlank", 0, pmCreateBlank, PT_MIN_pmCreateBlank, 25, 29, 1},
    {"pmGetMacroValue", 0, pmGetMacroValue, PT_MIN_pmGetMacroValue, 54, 58, 1},
    {"pmGetMacroHelp", 0, pmGetMacroHelp, PT_MIN_pmGetMacroHelp, 13, 17, 0},
    {"pmGetProperty", kBlank, pmGetProperty, PT_MIN_pmGetProperty, 13, 17, 0},
    {"pmSetProperty", kBlank, pmSetProperty, PT_MIN_pmSetProperty, 13, 17, 1},
    {"pmShowSavedBlank", 0, pmShowSavedBlank, PT_MIN_pmShowSavedBlank, 13, 17, 1},
    {"pmDescribeSavedBlank", 0, pmDescribeSavedBlank, PT_MIN_pmDescribeSavedBlank, 1038, 1042, 1},
};
// clang-format on

class OutOfLineAreaTest : public PluginTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(Initialize());
    blank_ = CreateBlank(101, 7, 2);
    ASSERT_NE(blank_, 0u);
  }

  // A block whose fields are set as a well-formed request would set them, except for the
  // area's offset; the result fields already hold what a refusal writes.
  Block RequestWithAreaAt(const AreaCommand& command, int32_t offset) const {
    Block block(command.fixedSize + kSlack);
    BlockView& view = block.view();
    for (uint32_t i = PT_BLOCK_HEADER_SIZE; i < command.fixedSize; ++i)
      view.setU8(i, static_cast<uint8_t>(0x30 + i % 10));
    view.setI32(4, PT_ERR_SIZE);
    view.setU8(8, 0);
    if (command.code == pmGetMacroValue)
      view.setU32(9, blank_);
    if (command.code == pmGetProperty || command.code == pmSetProperty)
      view.setI32(9, PT_PROP_KIND_CODE);
    view.setI32(command.lengthAt, kAreaLength);
    view.setI32(command.offsetAt, offset);
    return block;
  }

  uint32_t blank_ = 0;
};

TEST_F(OutOfLineAreaTest, AnAreaOverTheHeaderOrTheFixedFieldsIsRefusedAndNothingIsWritten) {
  for (const AreaCommand& command : kCommands) {
    for (int32_t offset = command.firstOffset; offset < static_cast<int32_t>(command.fixedSize); ++offset) {
      SCOPED_TRACE(testing::Message() << command.name << " at offset " << offset);
      Block block = RequestWithAreaAt(command, offset);
      const std::vector<uint8_t> before = block.bytes();
      int32_t rc = -1;
      EXPECT_EQ(Process(command.handle == kBlank ? blank_ : command.handle, command.code, &block, rc), 0);
      ASSERT_EQ(rc, PT_ERR_SIZE);
      ASSERT_EQ(block.bytes(), before);
    }
  }
}

TEST_F(OutOfLineAreaTest, AnAreaRightAfterTheFixedFieldsIsServed) {
  for (const AreaCommand& command : kCommands) {
    SCOPED_TRACE(command.name);
    Block block = RequestWithAreaAt(command, static_cast<int32_t>(command.fixedSize));
    int32_t rc = -1;
    Process(command.handle == kBlank ? blank_ : command.handle, command.code, &block, rc);
    EXPECT_NE(rc, PT_ERR_SIZE);
  }
}

} // namespace
} // namespace pt::test
