/*
 * Checks how typed values become bytes and how those bytes are written into a record inside a
 * block. A value holds a type number and its raw data; the writer reads the capacity from the
 * record, then replaces it with the number of bytes it stored.
 */
#include "frame/MacroValue.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame/Block.h"

namespace pt {
namespace {

// A block with a value record at +20 whose data area holds `capacity` bytes.
struct RecordBlock {
  static constexpr uint32_t kAt = 20;
  explicit RecordBlock(uint16_t capacity, uint32_t size = 64) : block(size) {
    // The type byte starts with a value no test expects, so a write that skips it is noticed.
    block.view().setU8(kAt, 0xEE);
    // The same two bytes hold the capacity before the write and the count after it.
    block.view().setU16(kAt + 1, capacity);
  }
  std::vector<uint8_t> Data(size_t n) const {
    return {block.bytes().begin() + kAt + 3, block.bytes().begin() + kAt + 3 + static_cast<long>(n)};
  }
  Block block;
};

TEST(MacroValueTest, TypedValuesCarryTheirWireBytes) {
  // The literal is split because a hex escape takes every following hex digit, and the 1 would
  // become part of it.
  EXPECT_EQ(tMacroValue::Text("Я1").data, "\xDF"
                                          "1");
  EXPECT_EQ(tMacroValue::Text("Я1").type, 1);
  EXPECT_EQ(tMacroValue::Integer(-2).data, std::string("\xFE\xFF\xFF\xFF", 4));
  EXPECT_EQ(tMacroValue::Integer(-2).type, 2);
  // 125000 is 0x1E848, stored low byte first in eight bytes. The length is given because the data
  // contains zero bytes.
  EXPECT_EQ(tMacroValue::Money(125000).data, std::string("\x48\xE8\x01\0\0\0\0\0", 8));
  EXPECT_EQ(tMacroValue::Money(0).type, 3);
  EXPECT_EQ(tMacroValue::DateTime(1.5).data, std::string("\0\0\0\0\0\0\xF8\x3F", 8));
  EXPECT_EQ(tMacroValue::DateTime(1.5).type, 5);
}

TEST(MacroValueTest, TheRecordReceivesTypeCountAndDataCutToItsCapacity) {
  const struct {
    const char* name;
    tMacroValue value;
    uint16_t capacity;
    uint16_t count;
  } cases[] = {
      {"text longer than the capacity", tMacroValue::Text("0123456789"), 3, 3},
      {"text shorter than the capacity", tMacroValue::Text("01"), 10, 2},
      {"integer into a small record", tMacroValue::Integer(0x04030201), 2, 2},
      {"empty text", tMacroValue::Text(""), 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordBlock record(c.capacity);
    // The count is the smaller of data length and capacity: 0x04030201 with room for 2 stores 01
    // 02 and reports 2.
    WriteValueRecord(record.block.view(), RecordBlock::kAt, c.value);
    EXPECT_EQ(record.block.view().u8(RecordBlock::kAt), c.value.type);
    EXPECT_EQ(record.block.view().u16(RecordBlock::kAt + 1), c.count);
    EXPECT_EQ(record.Data(c.count),
              std::vector<uint8_t>(c.value.data.begin(), c.value.data.begin() + c.count));
    EXPECT_EQ(record.block.view().u8(RecordBlock::kAt + 3 + c.count), 0) << "nothing past the count";
  }
}

TEST(MacroValueTest, ARecordReachingPastTheBlockIsRefusedUntouched) {
  RecordBlock record(40, 30); // 3 + 7 bytes fit, the 10-character text does not
  const std::vector<uint8_t> before = record.block.bytes();
  // The capacity of 40 allows all ten characters, but 20 + 3 + 10 = 33 passes the block's 30
  // bytes. The check must come before the type byte is written, or the comparison below fails.
  EXPECT_THROW(WriteValueRecord(record.block.view(), RecordBlock::kAt, tMacroValue::Text("0123456789")),
               BlockBoundsError);
  EXPECT_EQ(record.block.bytes(), before);
}

} // namespace
} // namespace pt
