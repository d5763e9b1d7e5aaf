/*
 * Checks a list of dial addresses both as a container of at most ten entries and as the bytes it
 * writes into a block: a 32-bit count, then slots of 401 bytes. The addresses get distinct numbers
 * so that a slot can be recognised after writing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Block.h"
#include "frame/DialAddressList.h"

namespace pt {
namespace {

tDialAddress Numbered(int n) {
  tDialAddress address = tDialAddress::Template();
  address.SetNumber("8495" + std::to_string(n));
  return address;
}

TEST(DialAddressListTest, AListKeepsTenAddresses) {
  tRMTDialAddressList list;
  for (int i = 0; i < 11; ++i)
    list.AddAddress(Numbered(i));
  // The eleventh address is dropped without an error, and the ten already there stay.
  EXPECT_EQ(list.Count(), 10);
  ASSERT_TRUE(list.GetAddress(9).has_value());
  EXPECT_EQ(list.GetAddress(9)->Number(), "84959");
  EXPECT_FALSE(list.GetAddress(10).has_value());
  EXPECT_FALSE(list.GetAddress(-1).has_value());
}

TEST(DialAddressListTest, TheWireFormKeepsOldSlotsAfterAClear) {
  tRMTDialAddressList list;
  for (int i = 0; i < 5; ++i)
    list.AddAddress(Numbered(i));
  // Clearing resets the count but not the slots, so the three new addresses replace slots 0 to 2
  // and leave 3 and 4 as they were.
  list.Clear();
  for (int i = 10; i < 13; ++i)
    list.AddAddress(Numbered(i));
  Block block(tRMTDialAddressList::kWireSize);
  list.WriteTo(block.view(), 0);
  EXPECT_EQ(block.view().i32(0), 3);
  const auto slot = [&](uint32_t i) { return tDialAddress::FromBytes(block.view().bytes(4 + i * 401, 401)); };
  EXPECT_EQ(slot(0), Numbered(10));
  EXPECT_EQ(slot(2), Numbered(12));
  EXPECT_EQ(slot(3), Numbered(3));
  EXPECT_EQ(slot(4), Numbered(4));
  // An eleventh slot exists in the wire form, though the list never fills it.
  EXPECT_EQ(slot(10), tDialAddress());
}

TEST(DialAddressListTest, TheWireFormMustFitTheBlock) {
  tRMTDialAddressList list;
  Block block(tRMTDialAddressList::kWireSize - 1);
  EXPECT_THROW(list.WriteTo(block.view(), 0), BlockBoundsError);
  // The count would go to offset 0, over the block's size field; finding the size intact shows
  // that not even the count was written.
  EXPECT_EQ(block.view().u32(0), tRMTDialAddressList::kWireSize - 1);
}

} // namespace
} // namespace pt
