/*
 * Checks how a blank's properties are read and written through a raw byte block. A test puts an
 * identifier, a capacity and an offset into the block, passes it to GetProperty or SetProperty,
 * and then compares the result code, the length field, the value bytes or the blank itself.
 * SetProperty answers a failure code even when it has stored the value, so those tests have to
 * look at the blank. The refusal cases fix the bounds on capacity and offset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BlankTestBed.h"
#include "frame/Block.h"
#include "frame/RMTSession.h"

namespace pt::test {
namespace {

using Bytes = std::vector<uint8_t>;

// A property block of 40 bytes with the value area at +24.
struct PropertyBlock {
  static constexpr uint32_t kArea = 24;
  // With the default offset of 24 the block has 16 bytes left for the value, so 16 is the largest
  // capacity that still fits.
  PropertyBlock(int32_t id, int32_t capacity, int32_t offset = kArea) : block(40) {
    block.view().setI32(9, id);
    block.view().setI32(13, capacity);
    block.view().setI32(17, offset);
  }
  // The field at 13 works both ways: the capacity goes in and the length of the value comes back
  // in its place.
  int32_t Length() const { return block.view().i32(13); }
  // Reads from offset 24 whatever offset the block names, so n must not exceed 16.
  Bytes Area(size_t n) const {
    return {block.bytes().begin() + kArea, block.bytes().begin() + kArea + static_cast<long>(n)};
  }
  Block block;
};

// Runs the operation on the block and checks the success flag and the result code.
void ExpectAnswer(tBlankResult (tRMTBlank::*operation)(BlockView&), tRMTBlank& blank, PropertyBlock& property,
                  bool ok, int32_t code) {
  const tBlankResult result = (blank.*operation)(property.block.view());
  EXPECT_EQ(result.ok, ok);
  EXPECT_EQ(result.code, code);
}

void ExpectGet(tRMTBlank& blank, PropertyBlock& property, bool ok, int32_t code) {
  ExpectAnswer(&tRMTBlank::GetProperty, blank, property, ok, code);
}

void ExpectSet(tRMTBlank& blank, PropertyBlock& property, int32_t code) {
  ExpectAnswer(&tRMTBlank::SetProperty, blank, property, false, code);
}

using PropertyTest = BlankTest;

TEST_F(PropertyTest, GetWritesTheValueAndItsLength) {
  auto blank = MakeBlank();
  blank->SetKindCode(0x0A0B0C0D);
  blank->SetStatus(bsPostponed);
  blank->SetUserValue2(-1);
  // The property answers this sum divided by 10000: 125000 becomes the double 12.5.
  blank->sum = 125000;
  const double half = 0.5;
  Bytes halfBytes(8);
  std::memcpy(halfBytes.data(), &half, 8);
  const double twelveAndHalf = 12.5;
  Bytes sumBytes(8);
  std::memcpy(sumBytes.data(), &twelveAndHalf, 8);

  blank->SetProcTime(half);
  // Integers are little-endian, so 0x0A0B0C0D is stored as 0D 0C 0B 0A. A text needs one byte
  // beyond its length for the closing zero: "AB" needs capacity 3 and reports 2, an empty text
  // needs 1 and reports 0.
  const struct {
    int32_t id;
    int32_t capacity;
    int32_t length;
    Bytes value;
  } cases[] = {
      {PT_PROP_KIND_CODE, 4, 4, {0x0D, 0x0C, 0x0B, 0x0A}},
      {PT_PROP_STATUS, 16, 4, {1, 0, 0, 0}},
      {PT_PROP_USER_VALUE2, 4, 4, {0xFF, 0xFF, 0xFF, 0xFF}},
      {PT_PROP_IS_SHOWN, 4, 4, {0, 0, 0, 0}},
      {PT_PROP_PROC_TIME, 8, 8, halfBytes},
      {PT_PROP_CURRENT_SUM, 8, 8, sumBytes},
      {PT_PROP_CALL_LETTERS, 3, 2, {'A', 'B', 0}},
      {PT_PROP_NUMBER_A, 1, 0, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    PropertyBlock property(c.id, c.capacity);
    ExpectGet(*blank, property, true, PT_OK);
    EXPECT_EQ(property.Length(), c.length);
    EXPECT_EQ(property.Area(c.value.size()), c.value);
  }
}

TEST_F(PropertyTest, GetRefusesAValueThatDoesNotFitButTellsItsLength) {
  auto blank = MakeBlank();
  // The two letters and the five bytes of a call value are refused at a capacity equal to their
  // length, because the closing zero needs one byte more. The numbers are simply one byte short.
  const struct {
    int32_t id;
    int32_t capacity;
    int32_t length;
  } cases[] = {{PT_PROP_CALL_LETTERS, 2, 2},
               {PT_PROP_STATUS, 3, 4},
               {PT_PROP_EXEC_TIME, 7, 8},
               {PT_PROP_CALL_VALUE, 5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    PropertyBlock property(c.id, c.capacity);
    ExpectGet(*blank, property, false, PT_ERR_SIZE);
    EXPECT_EQ(property.Length(), c.length);
    EXPECT_EQ(property.Area(8), Bytes(8, 0));
  }
}

TEST_F(PropertyTest, GetOfAnUnsupportedIdentifierAnswersCode6) {
  auto blank = MakeBlank();
  // PT_PROP_SESSION belongs here because it can be set but not read.
  for (int32_t id : {0, 1, PT_PROP_SESSION, 19, -5}) {
    SCOPED_TRACE(id);
    PropertyBlock property(id, 16);
    ExpectGet(*blank, property, false, PT_ERR_PROPERTY);
    EXPECT_EQ(property.Length(), 16);
  }
}

TEST_F(PropertyTest, GetRefusesAValueAreaOutsideTheBlockWithoutWriting) {
  auto blank = MakeBlank();
  // The whole claimed capacity must fit, not just the value: 24 + 20 = 44 passes the end at 40
  // although a status takes 4 bytes. Likewise 37 + 4 = 41, and 0x7FFFFFFF + 4 does not fit a
  // signed 32-bit sum.
  const struct {
    int32_t capacity;
    int32_t offset;
  } cases[] = {{20, 24}, {4, 0}, {4, -4}, {4, 37}, {-1, 24}, {4, 0x7FFFFFFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.capacity << "@" << c.offset);
    PropertyBlock property(PT_PROP_STATUS, c.capacity, c.offset);
    // A bad area leaves even the length field alone, unlike a capacity that is merely too small.
    const Bytes before = property.block.bytes();
    ExpectGet(*blank, property, false, PT_ERR_SIZE);
    EXPECT_EQ(property.block.bytes(), before);
  }
}

TEST_F(PropertyTest, CallValuesAnswerTheValueFollowedByTheLetterAskedFor) {
  auto blank = MakeBlank();
  for (int32_t id : {PT_PROP_CALL_VALUE, PT_PROP_CALL_VALUE2}) {
    SCOPED_TRACE(id);
    PropertyBlock property(id, 6);
    // The letter is input: it is taken from the fifth byte of the same area that receives the
    // answer.
    property.block.view().setU8(PropertyBlock::kArea + 4, 'B');
    EXPECT_TRUE(blank->GetProperty(property.block.view()).ok);
    EXPECT_EQ(property.Length(), 5);
    const Bytes expected = id == PT_PROP_CALL_VALUE ? Bytes{4, 3, 2, 1, 'B', 0} : Bytes{0, 0, 0, 0, 'B', 0};
    EXPECT_EQ(property.Area(6), expected);
  }
}

TEST_F(PropertyTest, SetChangesTheBlankYetAnswersNotSupported) {
  auto blank = MakeBlank();
  const struct {
    int32_t id;
    int32_t (*read)(tTestBlank&);
  } cases[] = {
      {PT_PROP_USER_VALUE1, [](tTestBlank& b) { return b.GetUserValue1(); }},
      {PT_PROP_USER_VALUE2, [](tTestBlank& b) { return b.GetUserValue2(); }},
      {PT_PROP_TALK_DURATION, [](tTestBlank& b) { return b.GetTalkDuration(); }},
      {PT_PROP_SESSION,
       [](tTestBlank& b) { return b.GetSession() ? static_cast<int32_t>(b.GetSession()->Handle()) : 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // A capacity of 0 does not stop the write, so SetProperty does not measure the value against
    // it.
    PropertyBlock property(c.id, 0);
    property.block.view().setI32(PropertyBlock::kArea, 5);
    ExpectSet(*blank, property, PT_ERR_PROPERTY);
    EXPECT_EQ(c.read(*blank), 5);
  }
}

TEST_F(PropertyTest, SetCallValueTakesTheLetterAfterTheValue) {
  auto blank = MakeBlank();
  PropertyBlock property(PT_PROP_CALL_VALUE, 0);
  property.block.view().setI32(PropertyBlock::kArea, 42);
  property.block.view().setU8(PropertyBlock::kArea + 4, 'A');
  EXPECT_EQ(blank->SetProperty(property.block.view()).code, PT_ERR_PROPERTY);
  EXPECT_EQ(blank->callValues, (std::vector<std::pair<char, int32_t>>{{'A', 42}}));
}

TEST_F(PropertyTest, SetRefusesABadOffsetAndAValueOutsideTheBlock) {
  auto blank = MakeBlank();
  // The offset is judged first, then the identifier, then the size. KIND_CODE at 37 therefore
  // answers PT_ERR_PROPERTY, while USER_VALUE1 there fails on size (37 + 4 = 41). A call value
  // takes five bytes with its letter, so 36 is already too far.
  const struct {
    int32_t id;
    int32_t offset;
    int32_t code;
  } cases[] = {{PT_PROP_USER_VALUE1, 0, PT_ERR_NO_BLOCK},
               {PT_PROP_KIND_CODE, -1, PT_ERR_NO_BLOCK},
               {PT_PROP_USER_VALUE1, 37, PT_ERR_SIZE},
               {PT_PROP_CALL_VALUE, 36, PT_ERR_SIZE},
               {PT_PROP_KIND_CODE, 37, PT_ERR_PROPERTY}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    PropertyBlock property(c.id, 0, c.offset);
    property.block.view().fill(24, 16, 0x11);
    ExpectSet(*blank, property, c.code);
    EXPECT_EQ(blank->GetUserValue1(), 0);
    EXPECT_TRUE(blank->callValues.empty());
  }
}

} // namespace
} // namespace pt::test
