/*
 * Fixes the byte layout of a dial address, going from the template through the setters to the raw
 * bytes and back through FromBytes. Text fields start with a length byte, followed by the
 * characters at one byte each.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/DialAddress.h"

namespace pt {
namespace {

TEST(DialAddressTest, TheTemplateHasNoChannelAndNoRoutes) {
  const tDialAddress address = tDialAddress::Template();
  // Read as little-endian 32-bit values, these are -1, -2 and -2.
  EXPECT_EQ(std::vector<uint8_t>(address.Bytes().begin(), address.Bytes().begin() + 12),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}));
  for (size_t i = 12; i < tDialAddress::kSize; ++i)
    ASSERT_EQ(address.Bytes()[i], 0) << i;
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
  // Six letters count as 6, although they take 12 bytes in UTF-8.
  EXPECT_EQ(bytes[46], 6);
  EXPECT_EQ(bytes[147], 6);
  EXPECT_EQ(bytes[198], 3);
  EXPECT_EQ(bytes[249], 6);
  EXPECT_EQ(bytes[300], 8);
  EXPECT_EQ(bytes[301], 'P');
  // Built from the bytes alone, so matching values show that an address keeps nothing outside
  // them.
  const tDialAddress copy = tDialAddress::FromBytes(bytes);
  EXPECT_EQ(copy.Number(), "84951234567");
  EXPECT_EQ(copy.DisplayText(), "Иванов");
  EXPECT_EQ(copy.Name(), "Петров");
  EXPECT_EQ(copy.ParameterText(), "PIN=1234");
  EXPECT_TRUE(copy.IsServiceNumber());
}

} // namespace
} // namespace pt
