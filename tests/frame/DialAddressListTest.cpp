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

TEST(DialAddressTest, TheTemplateHasNoChannelAndNoRoutes) {
  const tDialAddress address = tDialAddress::Template();
  EXPECT_EQ(std::vector<uint8_t>(address.Bytes().begin(), address.Bytes().begin() + 12),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}));
  for (size_t i = 12; i < tDialAddress::kSize; ++i) ASSERT_EQ(address.Bytes()[i], 0) << i;
}

TEST(DialAddressTest, FieldsSitAtTheirOffsets) {
  tDialAddress address = tDialAddress::Template();
  address.SetNumber("84951234567");
  address.SetServiceNumber(true);
  address.SetDisplayText("Иванов");
  address.SetSettlementName("Москва");
  address.SetShortText("кор");
  address.SetName("Петров");
  address.SetParameterText("PIN=1234");
  const auto& bytes = address.Bytes();
  EXPECT_EQ(bytes[12], 11);
  EXPECT_EQ(bytes[13], '8');
  EXPECT_EQ(bytes[45], 1);
  EXPECT_EQ(bytes[46], 6);
  EXPECT_EQ(bytes[147], 6);
  EXPECT_EQ(bytes[198], 3);
  EXPECT_EQ(bytes[249], 6);
  EXPECT_EQ(bytes[300], 8);
  EXPECT_EQ(bytes[301], 'P');
  const tDialAddress copy = tDialAddress::FromBytes(bytes);
  EXPECT_EQ(copy.Number(), "84951234567");
  EXPECT_EQ(copy.DisplayText(), "Иванов");
  EXPECT_EQ(copy.Name(), "Петров");
  EXPECT_EQ(copy.ParameterText(), "PIN=1234");
  EXPECT_TRUE(copy.IsServiceNumber());
}

TEST(DialAddressListTest, AListKeepsTenAddresses) {
  tRMTDialAddressList list;
  for (int i = 0; i < 11; ++i) list.AddAddress(Numbered(i));
  EXPECT_EQ(list.Count(), 10);
  ASSERT_TRUE(list.GetAddress(9).has_value());
  EXPECT_EQ(list.GetAddress(9)->Number(), "84959");
  EXPECT_FALSE(list.GetAddress(10).has_value());
  EXPECT_FALSE(list.GetAddress(-1).has_value());
}

TEST(DialAddressListTest, TheWireFormKeepsOldSlotsAfterAClear) {
  tRMTDialAddressList list;
  for (int i = 0; i < 5; ++i) list.AddAddress(Numbered(i));
  list.Clear();
  for (int i = 10; i < 13; ++i) list.AddAddress(Numbered(i));
  Block block(tRMTDialAddressList::kWireSize);
  list.WriteTo(block.view(), 0);
  EXPECT_EQ(block.view().i32(0), 3);
  const auto slot = [&](uint32_t i) { return tDialAddress::FromBytes(block.view().bytes(4 + i * 401, 401)); };
  EXPECT_EQ(slot(0), Numbered(10));
  EXPECT_EQ(slot(2), Numbered(12));
  EXPECT_EQ(slot(3), Numbered(3));
  EXPECT_EQ(slot(4), Numbered(4));
  EXPECT_EQ(slot(10), tDialAddress());
}

TEST(DialAddressListTest, TheWireFormMustFitTheBlock) {
  tRMTDialAddressList list;
  Block block(tRMTDialAddressList::kWireSize - 1);
  EXPECT_THROW(list.WriteTo(block.view(), 0), BlockBoundsError);
  EXPECT_EQ(block.view().u32(0), tRMTDialAddressList::kWireSize - 1);
}

}  // namespace
}  // namespace pt
