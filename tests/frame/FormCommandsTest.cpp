/*
 * Sends the form commands through the message entry point and checks both the answer block and
 * what arrived at the test form. Each test starts from an initialized plug-in, so the form has
 * already been hidden once. Commands with a saved state carry its length and offset in the fixed
 * part and the text behind it, and these two numbers are checked before the form or class sees the
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PluginFixture.h"

namespace pt::test {
namespace {

class FormCommandsTest : public PluginTest {
protected:
  void SetUp() override { ASSERT_TRUE(Initialize()); }

  int32_t rc = -1;
};

Block SavedBlankCommand(uint32_t size, uint32_t lengthAt, const std::string& state, int32_t offset) {
  // The block is the fixed part plus the text, which lies directly behind it. The offset is passed
  // separately so that a test can give one that disagrees with where the text is.
  Block block(size + static_cast<uint32_t>(state.size()));
  block.view().setI32(lengthAt, static_cast<int32_t>(state.size()));
  block.view().setI32(lengthAt + 4, offset);
  block.view().copyIn(size, std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
  return block;
}

TEST_F(FormCommandsTest, ShowSavedBlankShowsTheStateAndAnswersTheWindow) {
  Block block = SavedBlankCommand(PT_MIN_pmShowSavedBlank, 13, "Key=1", PT_MIN_pmShowSavedBlank);
  EXPECT_EQ(Process(0, pmShowSavedBlank, &block, rc), 1);
  EXPECT_EQ(rc, PT_OK);
  // The window handle is returned in the first field behind the header.
  EXPECT_EQ(block.view().u32(9), Form()->window);
  EXPECT_EQ(Form()->shownState, "Key=1");
}

TEST_F(FormCommandsTest, ShowSavedBlankWithoutLengthShowsAnEmptyBlank) {
  Block block = SavedBlankCommand(PT_MIN_pmShowSavedBlank, 13, "", PT_MIN_pmShowSavedBlank);
  EXPECT_EQ(Process(0, pmShowSavedBlank, &block, rc), 1);
  // Length 0 means no state at all, which the form receives differently from a text.
  EXPECT_TRUE(Form()->shownWithoutState);
}

TEST_F(FormCommandsTest, SavedStatePastTheBlockIsRefused) {
  for (const uint32_t code : {pmShowSavedBlank, pmDescribeSavedBlank}) {
    const bool show = code == pmShowSavedBlank;
    const uint32_t size = show ? PT_MIN_pmShowSavedBlank : PT_MIN_pmDescribeSavedBlank;
    // The offset is one too far: 5 bytes from size + 1 end at size + 6, but the block ends at size
    // + 5. Describing keeps its length at 1038, behind the description text.
    Block block = SavedBlankCommand(size, show ? 13 : 1038, "Key=1", static_cast<int32_t>(size) + 1);
    EXPECT_EQ(Process(0, code, &block, rc), 0) << code;
    EXPECT_EQ(rc, PT_ERR_SIZE) << code;
    // The answer field stays zero, so no window or text is returned beside the error.
    EXPECT_EQ(block.view().u32(9), 0u) << code;
  }
  EXPECT_EQ(Form()->calls, std::vector<std::string>{"HideForm"}); // only the start-up's
}

TEST_F(FormCommandsTest, HideAndOriginReachTheForm) {
  EXPECT_EQ(Process(0, pmHideForm, nullptr, rc), 1);
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(Form()->calls.back(), "HideForm");

  Block origin(PT_MIN_pmGetFormOrigin);
  EXPECT_EQ(Process(0, pmGetFormOrigin, &origin, rc), 1);
  EXPECT_EQ(origin.view().i32(9), 11);
  EXPECT_EQ(origin.view().i32(13), 22);
}

TEST_F(FormCommandsTest, FailingFormRequestsAnswerTheirOwnCodes) {
  Form()->failRequests = true;
  struct Case {
    uint32_t code;
    uint32_t size;
    int32_t expected;
  };
  const Case cases[] = {
      {pmShowSavedBlank, PT_MIN_pmShowSavedBlank, PT_ERR_SHOW_SAVED},
      {pmHideForm, 0, PT_ERR_HIDE_FORM},
      {pmGetFormOrigin, PT_MIN_pmGetFormOrigin, PT_ERR_EXCEPTION},
  };
  for (const Case& c : cases) {
    // The size is raised to the 9-byte header so that a block can be built even for hiding, which
    // is then sent with a null block.
    Block block(std::max<uint32_t>(c.size, 9));
    EXPECT_EQ(Process(0, c.code, c.size ? &block : nullptr, rc), 0) << c.code;
    EXPECT_EQ(rc, c.expected) << c.code;
  }
}

TEST_F(FormCommandsTest, DescribeSavedBlankAnswersTheClassDescription) {
  Block block = SavedBlankCommand(PT_MIN_pmDescribeSavedBlank, 1038, "Key=1", PT_MIN_pmDescribeSavedBlank);
  EXPECT_EQ(Process(0, pmDescribeSavedBlank, &block, rc), 1);
  EXPECT_EQ(block.view().fixedText(9, 1024), "Бланк: Key=1");

  // With length 0 the offset does not matter, so 0 is accepted although it points into the header.
  Block empty = SavedBlankCommand(PT_MIN_pmDescribeSavedBlank, 1038, "", 0);
  EXPECT_EQ(Process(0, pmDescribeSavedBlank, &empty, rc), 1);
  EXPECT_EQ(empty.view().fixedText(9, 1024), "Пустой бланк");

  // This text makes the test class throw; the exception must end as a code and not leave the entry
  // point.
  Block failing = SavedBlankCommand(PT_MIN_pmDescribeSavedBlank, 1038, "throw", PT_MIN_pmDescribeSavedBlank);
  EXPECT_EQ(Process(0, pmDescribeSavedBlank, &failing, rc), 0);
  EXPECT_EQ(rc, PT_ERR_EXCEPTION);
}

} // namespace
} // namespace pt::test
