/*
 * Sends requests to a started plug-in the way a host does: a Block is filled at fixed byte
 * offsets, Process passes it on with a message code, and the test reads the return value, the
 * result code and the fields written back. Blanks made by CreateBlank can be watched through
 * TestBlank::last, the TestBlank::destroyed counter and the object manager. Several refusal tests
 * also compare parts of the block before and after, since a refused request must leave them as
 * they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "PluginFixture.h"
#include "frame/HandleRegistry.h"
#include "frame/ObjectManager.h"
#include "frame/RMTSession.h"
#include "rtl/Codec.h"

namespace pt::test {
namespace {

class ClassCommandsTest : public PluginTest {
protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
  // plug-in that did not start.
  void SetUp() override { ASSERT_TRUE(Initialize()); }
};

// ---- pmCreateBlank and pmReleaseObject ----------------------------------------------------

TEST_F(ClassCommandsTest, CreateBlankAnswersTheIdentityOfALoadedBlank) {
  int32_t rc = -1;
  const uint32_t identity = CreateBlank(101, 7, 2, "Key=1", &rc);
  EXPECT_EQ(rc, PT_OK);
  ASSERT_NE(identity, 0u);
  TestBlank* blank = TestBlank::last;
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->Identity(), identity);
  EXPECT_EQ(blank->Handle(), 101u);
  ASSERT_NE(blank->GetSession(), nullptr);
  EXPECT_EQ(blank->GetSession()->Handle(), 0x5E55u);
  EXPECT_EQ(blank->loadedState, "Key=1");
  EXPECT_TRUE(blank->afterOpenLoaded);
  EXPECT_EQ(ObjectManager()->FindBlank(identity), blank);
}

TEST_F(ClassCommandsTest, CreateBlankWithoutStateIsToldItWasNotLoaded) {
  // At 200 bytes the block does contain offset 100, so only the zero length can make the blank
  // count as not loaded.
  Block block(200);
  block.view().setU32(9, 101);
  block.view().setI32(17, 1);
  block.view().setI32(25, 0);   // length 0
  block.view().setI32(29, 100); // offset given anyway
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmCreateBlank, &block, rc), 1);
  ASSERT_NE(TestBlank::last, nullptr);
  EXPECT_FALSE(TestBlank::last->loadedFromState);
  EXPECT_FALSE(TestBlank::last->afterOpenLoaded);
}

TEST_F(ClassCommandsTest, CreateBlankFailuresAnswer201AndLeaveTheTableUnchanged) {
  struct Case {
    const char* name;
    int32_t keyLow;
    int32_t keyHigh;
    std::string state;
  };
  // The first case fails on its key alone; the other two have a valid key and fail on the state
  // text.
  const Case cases[] = {
      {"no database key", -1, -1, ""},
      {"state refused", 1, 0, "refuse"},
      {"load failed", 1, 0, "throw"},
  };
  for (const Case& c : cases) {
    // The counter is static and keeps running from case to case, so only the difference counts:
    // one more means the half-made blank was destroyed, not leaked.
    const int destroyedBefore = TestBlank::destroyed;
    int32_t rc = -1;
    EXPECT_EQ(CreateBlank(101, c.keyLow, c.keyHigh, c.state, &rc), 0u) << c.name;
    EXPECT_EQ(rc, PT_ERR_CREATE_BLANK) << c.name;
    EXPECT_EQ(ObjectManager()->Count(), 0) << c.name;
    EXPECT_EQ(TestBlank::destroyed, destroyedBefore + 1) << c.name;
  }
}

TEST_F(ClassCommandsTest, CreateBlankRefusesAStateOutsideTheBlock) {
  Block block(PT_MIN_pmCreateBlank + 4);
  block.view().setI32(17, 1);
  block.view().setI32(25, 100); // 100 bytes announced, 4 present
  block.view().setI32(29, PT_MIN_pmCreateBlank);
  const int destroyedBefore = TestBlank::destroyed;
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmCreateBlank, &block, rc), 0);
  EXPECT_EQ(rc, PT_ERR_SIZE);
  EXPECT_EQ(ObjectManager()->Count(), 0);
  EXPECT_EQ(TestBlank::destroyed, destroyedBefore); // nothing was even made
}

TEST_F(ClassCommandsTest, ReleaseObjectFreesTheBlankOnceAndForgetsItsIdentity) {
  const uint32_t identity = CreateBlank(101, 1, 0);
  int32_t rc = -1;
  EXPECT_EQ(Process(identity, pmReleaseObject, nullptr, rc), 1);
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(tHandleRegistry::Instance().Find(identity), nullptr);
  // A second release returns 0 yet leaves PT_OK as the code, so only the return value tells that
  // there was nothing to release.
  EXPECT_EQ(Process(identity, pmReleaseObject, nullptr, rc), 0);
  EXPECT_EQ(rc, PT_OK);
}

// ---- pmGetMacroValue -----------------------------------------------------------------------

constexpr uint32_t kRecordAt = 70;

// Builds a query whose value record starts at byte 70: a type byte, a two-byte count at 71 and 16
// data bytes from 73, 89 bytes in all. The capacity is that of the whole record, so 19 means 3 +
// 16, while dataCapacity covers the data alone.
Block MacroQuery(uint32_t blank, const char* name, int32_t capacity, int32_t dataCapacity,
                 int32_t argument = 0) {
  Block block(kRecordAt + 3 + 16);
  BlockView& view = block.view();
  view.setU32(9, blank);
  view.setFixedText(13, 33, name);
  view.setI32(54, capacity);
  view.setI32(58, kRecordAt);
  view.setI32(62, argument);
  // The count works both ways: the request states the room for data and the answer replaces it
  // with the length used, so 16 becomes 4 for an integer.
  view.setU16(kRecordAt + 1, static_cast<uint16_t>(dataCapacity));
  return block;
}

TEST_F(ClassCommandsTest, MacroValueGoesIntoTheValueRecord) {
  const uint32_t blank = CreateBlank(101, 1, 0);
  Block block = MacroQuery(blank, "NUMBER", 19, 16, 4242);
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetMacroValue, &block, rc), 1);
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(block.view().u8(kRecordAt), PT_VALUE_INTEGER);
  EXPECT_EQ(block.view().u16(kRecordAt + 1), 4);
  EXPECT_EQ(block.view().i32(kRecordAt + 3), 4242);
}

TEST_F(ClassCommandsTest, MacroTextIsCutToTheRecordCapacity) {
  const uint32_t blank = CreateBlank(101, 1, 0);
  // The record has room for 19 bytes, but its count allows only 3 for data, and each letter of the
  // text takes one ANSI byte.
  Block block = MacroQuery(blank, "TEXT", 19, 3);
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetMacroValue, &block, rc), 1);
  EXPECT_EQ(block.view().u8(kRecordAt), PT_VALUE_TEXT);
  EXPECT_EQ(block.view().u16(kRecordAt + 1), 3);
  EXPECT_EQ(FromAnsi(block.view().fixedTextAnsi(kRecordAt + 3, 3)), "Тек");
}

TEST_F(ClassCommandsTest, MacroValueRefusals) {
  const uint32_t live = CreateBlank(101, 1, 0);
  const uint32_t released = CreateBlank(102, 2, 0);
  int32_t rc = -1;
  Process(released, pmReleaseObject, nullptr, rc);
  struct Case {
    const char* what;
    Block block;
    int32_t expected;
  };
  // In the 89-byte block a record of 400 bytes from byte 70 runs past the end, and a count of 200
  // exceeds the 16 data bytes that a capacity of 19 leaves.
  Case cases[] = {
      {"capacity 0", MacroQuery(live, "NUMBER", 0, 4), PT_ERR_SIZE},
      {"record past the block", MacroQuery(live, "NUMBER", 400, 4), PT_ERR_SIZE},
      {"record count past its area", MacroQuery(live, "NUMBER", 19, 200), PT_ERR_SIZE},
      {"handle 0", MacroQuery(0, "NUMBER", 19, 16), PT_ERR_NOT_FOUND},
      {"never issued", MacroQuery(live + 5000, "NUMBER", 19, 16), PT_ERR_NOT_FOUND},
      {"released", MacroQuery(released, "NUMBER", 19, 16), PT_ERR_NOT_FOUND},
      {"macro failed", MacroQuery(live, "THROW", 19, 16), PT_ERR_NOT_FOUND},
  };
  // The capacity-0 case gives up its offset as well, so that query names no record at all.
  cases[0].block.view().setI32(58, 0);
  for (Case& c : cases) {
    // The snapshot starts at the record; the header and fields before it are not compared.
    const std::vector<uint8_t> record(c.block.bytes().begin() + kRecordAt, c.block.bytes().end());
    EXPECT_EQ(Process(0, pmGetMacroValue, &c.block, rc), 0) << c.what;
    EXPECT_EQ(rc, c.expected) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(c.block.bytes().begin() + kRecordAt, c.block.bytes().end()), record)
        << c.what;
  }
}

// ---- Class-level requests ------------------------------------------------------------------

TEST_F(ClassCommandsTest, PrintFormsAnswerTheFormNumber) {
  Block block(PT_MIN_pmGetPrintForms + 8);
  // Field 9 carries the array's room in bytes on the way in and the bytes used on the way out: 8
  // becomes 4 for a single form number.
  block.view().setI32(9, 8);
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetPrintForms, &block, rc), 1);
  EXPECT_EQ(block.view().i32(9), 4);
  EXPECT_EQ(block.view().i32(13), 12 * 100 + 1000);
}

TEST_F(ClassCommandsTest, PrintFormsWithoutRoomFailAndSayWhatIsNeeded) {
  Block block(PT_MIN_pmGetPrintForms);
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetPrintForms, &block, rc), 0);
  EXPECT_EQ(rc, PT_ERR_NO_BLOCK);
  // The size needed is written even though the request fails, so a caller can repeat it with 4
  // bytes of room.
  EXPECT_EQ(block.view().i32(9), 4);
  EXPECT_EQ(block.view().u8(13), 0);
}

TEST_F(ClassCommandsTest, PrintFormsArrayPastTheBlockIsRefused) {
  Block block(PT_MIN_pmGetPrintForms + 3);
  block.view().setI32(9, 400);
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetPrintForms, &block, rc), 0);
  EXPECT_EQ(rc, PT_ERR_SIZE);
  // Here the announced 400 stays in place, unlike in the case without room, where the field
  // receives the size needed.
  EXPECT_EQ(block.view().i32(9), 400);
}

// The capacity is at 13 and the text offset at 17, four bytes each, so byte 21 is the first where
// the text may start.
Block MacroHelpQuery(int32_t capacity, int32_t offset, uint32_t size) {
  Block block(size);
  block.view().setI32(9, 2200);
  block.view().setI32(13, capacity);
  block.view().setI32(17, offset);
  return block;
}

TEST_F(ClassCommandsTest, MacroHelpFitsOrIsCut) {
  // The expected text is taken from the blank class itself; it must be longer than 10 bytes or the
  // second request would cut nothing.
  const std::string help = ToAnsi(BlankClassOf<TestBlank>().getMacroHelp(2200));
  ASSERT_GT(help.size(), 10u);
  const int32_t room = static_cast<int32_t>(help.size()) + 50;
  // The extra byte beyond the capacity is for the terminating zero, which the capacity does not
  // include.
  Block whole = MacroHelpQuery(room, 21, 21 + room + 1);
  int32_t rc = -1;
  EXPECT_EQ(Process(0, pmGetMacroHelp, &whole, rc), 1);
  EXPECT_EQ(whole.view().i32(13), static_cast<int32_t>(help.size()));
  EXPECT_EQ(whole.view().fixedTextAnsi(21, room), help);

  Block cut = MacroHelpQuery(10, 21, 21 + 11);
  EXPECT_EQ(Process(0, pmGetMacroHelp, &cut, rc), 1);
  EXPECT_EQ(cut.view().i32(13), 10);
  EXPECT_EQ(cut.view().fixedTextAnsi(21, 10), help.substr(0, 10));
  // The text fills bytes 21 to 30, so the terminator belongs at 31, the last byte of the block.
  EXPECT_EQ(cut.view().u8(31), 0);
}

TEST_F(ClassCommandsTest, MacroHelpAreaMustLieAfterTheFieldsAndInsideTheBlock) {
  struct Case {
    int32_t capacity;
    int32_t offset;
  };
  // Offset 0 lies over the header and 13 over the request's own fields. Offset 22 misses by one:
  // 10 characters and the zero end at 33 in a block of 32 bytes. The last case has a good offset
  // but a negative capacity.
  for (const Case c : {Case{10, 0}, Case{10, 13}, Case{10, 21 + 1}, Case{-1, 21}}) {
    Block block = MacroHelpQuery(c.capacity, c.offset, 21 + 11);
    const std::vector<uint8_t> text(block.bytes().begin() + 13, block.bytes().end());
    int32_t rc = -1;
    EXPECT_EQ(Process(0, pmGetMacroHelp, &block, rc), 0) << c.offset;
    EXPECT_EQ(rc, PT_ERR_SIZE) << c.offset;
    EXPECT_EQ(std::vector<uint8_t>(block.bytes().begin() + 13, block.bytes().end()), text);
  }
}

TEST_F(ClassCommandsTest, ClassRequestsWithoutABlankClassAnswerCode4) {
  // The plug-in stays started and only its registration is replaced, so the refusals show that the
  // blank class is looked up at request time.
  RegisterPaymentType(nullptr, nullptr, nullptr, nullptr, nullptr);
  for (const uint32_t code : {pmGetPrintForms, pmGetMacroHelp, pmGetClassValue}) {
    Block block(64);
    int32_t rc = -1;
    EXPECT_EQ(Process(0, code, &block, rc), 0);
    EXPECT_EQ(rc, PT_ERR_NOT_FOUND) << code;
  }
}

} // namespace
} // namespace pt::test
