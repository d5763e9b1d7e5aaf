/*
 * Pins down the byte layout of a block and its bounds checks. A Block owns the bytes, and its view
 * reads and writes them at byte offsets, so the tests write through the view and then compare the
 * raw bytes or read the value back. A sub-view works on the same bytes with offsets from its own
 * start. An access that does not fit throws BlockBoundsError and leaves the bytes as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "frame/Block.h"
#include "rtl/Codec.h"

namespace pt {
namespace {

TEST(BlockTest, AnOwnedBlockIsZeroFilledWithItsSizeSet) {
  Block block(13);
  EXPECT_EQ(block.view().sizeField(), 13u);
  EXPECT_EQ(block.bytes(), (std::vector<uint8_t>{13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(BlockTest, ValuesAreLittleEndian) {
  Block block(32);
  BlockView& view = block.view();
  view.setI32(9, -2);
  view.setU16(13, 0x0102);
  view.setI64(15, 0x0102030405060708);
  view.setF64(23, 1.5);
  // -2 is 0xFFFFFFFE, so FE comes first. The range stops before 23, which leaves the double to be
  // checked by reading it back.
  EXPECT_EQ(std::vector<uint8_t>(block.bytes().begin() + 9, block.bytes().begin() + 23),
            (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0x01, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(view.i32(9), -2);
  EXPECT_EQ(view.u32(9), 0xFFFFFFFEu);
  EXPECT_EQ(view.i64(15), 0x0102030405060708);
  EXPECT_EQ(view.f64(23), 1.5);
}

TEST(BlockTest, EveryAccessOutsideTheViewThrowsAndWritesNothing) {
  Block block(16);
  BlockView& view = block.view();
  const std::vector<uint8_t> before = block.bytes();
  // Valid offsets are 0 to 15. Apart from the wrapping case, each access reaches exactly one byte
  // too far: a 4-byte value at 13 needs byte 16, and so does a short text of 6 at 10 with its
  // length byte. In 32 bits 0xFFFFFFF0 + 0x20 would come to 16 and seem to fit.
  const std::vector<std::function<void()>> accesses = {
      [&] { view.u8(16); },
      [&] { view.setU8(16, 1); },
      [&] { view.u16(15); },
      [&] { view.i32(13); },
      [&] { view.setI32(13, 1); },
      [&] { view.i64(9); },
      [&] { view.setF64(9, 1.0); },
      [&] { view.fixedText(10, 7); },
      [&] { view.setFixedText(10, 6, "abc"); }, // needs a terminator byte too
      [&] { view.shortText(10, 6); },
      [&] { view.setShortText(10, 6, "abc"); },
      [&] { view.bytes(0xFFFFFFF0u, 0x20); }, // would wrap in 32 bits
      [&] { view.fill(8, 9, 0); },
      [&] { view.sub(15, 2); },
  };
  for (size_t i = 0; i < accesses.size(); ++i) {
    EXPECT_THROW(accesses[i](), BlockBoundsError) << "access " << i;
  }
  EXPECT_EQ(block.bytes(), before);
}

TEST(BlockTest, ContainsRejectsNegativeAndOverlongAreas) {
  Block block(20);
  EXPECT_TRUE(block.view().contains(0, 20));
  // An empty area may start right at the end.
  EXPECT_TRUE(block.view().contains(20, 0));
  EXPECT_FALSE(block.view().contains(-1, 2));
  EXPECT_FALSE(block.view().contains(1, -1));
  EXPECT_FALSE(block.view().contains(19, 2));
  // As a signed 32-bit sum this would be -2, which a plain comparison with 20 would let through.
  EXPECT_FALSE(block.view().contains(0x7FFFFFFF, 0x7FFFFFFF));
}

TEST(BlockTest, FixedTextStopsAtTheFirstZeroOrTheCapacity) {
  Block block(32);
  BlockView& view = block.view();
  view.copyIn(9, std::vector<uint8_t>{'a', 'b', 'c', 0, 'd', 'e', 'f'});
  EXPECT_EQ(view.fixedText(9, 7), "abc");
  // No zero among these seven bytes, so the capacity of 5 alone ends the text.
  view.copyIn(9, std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 'f', 'g'});
  EXPECT_EQ(view.fixedText(9, 5), "abcde");
}

TEST(BlockTest, FixedTextIsWindows1251CutAtTheCapacityAndTerminated) {
  Block block(32);
  BlockView& view = block.view();
  // The filler shows which bytes the next write touches: four letters at 9 to 12 and the zero at
  // 13, with 14 left alone.
  view.fill(9, 23, 0xEE);
  view.setFixedText(9, 4, "Москва");
  // Read with a capacity of 10, so the terminator has to end the text.
  EXPECT_EQ(view.fixedTextAnsi(9, 10), ToAnsi("Моск"));
  EXPECT_EQ(view.u8(9), 0xCC); // 'М' in Windows-1251
  EXPECT_EQ(view.u8(13), 0);
  EXPECT_EQ(view.u8(14), 0xEE);
  EXPECT_EQ(view.fixedText(9, 10), "Моск");
}

TEST(BlockTest, ShortTextCarriesItsLengthAndIsCutAtItsMaximum) {
  Block block(32);
  BlockView& view = block.view();
  // The length byte is at 9 and the letters follow from 10; the maximum of 5 does not count the
  // length byte.
  view.setShortText(9, 5, "Тверская");
  EXPECT_EQ(view.u8(9), 5);
  EXPECT_EQ(view.shortText(9, 5), "Тверс");
  view.setU8(9, 200); // a length byte beyond the field is read as the field
  EXPECT_EQ(view.shortText(9, 5), "Тверс");
}

TEST(BlockTest, ASubViewIsBoundedByItsOwnLength) {
  Block block(32);
  BlockView sub = block.view().sub(10, 4);
  sub.setI32(0, 7);
  EXPECT_EQ(block.view().i32(10), 7);
  // Offset 4 would be byte 14 of the block, which exists, but the sub-view ends before it.
  EXPECT_THROW(sub.u8(4), BlockBoundsError);
}

TEST(BlockTest, SetResultWritesCodeAndFlag) {
  // Nine bytes are just enough: the size field at 0, the code at 4 and the flag at 8.
  Block block(9);
  block.view().setResult(7, false);
  EXPECT_EQ(block.view().i32(4), 7);
  EXPECT_EQ(block.view().u8(8), 0);
  block.view().setResult(0, true);
  EXPECT_EQ(block.view().u8(8), 1);
}

} // namespace
} // namespace pt
