/*
 * Checks that DecodeAccountInfoRecord reads each field of a packed account record from its fixed
 * offset and refuses a record that ends too early.
 */
#include "order/AccountInfoRecord.h"

#include "frame/Block.h"

#include <pt/plugin_api.h>

#include <gtest/gtest.h>

#include <array>

namespace pt {
namespace {

TEST(AccountInfoRecord, ReadsEachFieldAtItsOffset) {
  std::array<uint8_t, PT_RECSIZE_TAR_ACCOUNT> bytes{};
  bytes.fill(0xEE); // fields must not pick up their neighbours' bytes
  BlockView record(bytes.data(), bytes.size());
  record.setI64(52, -1234567);
  record.setI32(60, 810);
  record.setI32(64, 2);
  record.setU8(68, 1);
  record.setI32(73, 12);
  record.setF64(77, 45322.75);
  record.setI64(85, 23456);
  record.setI32(93, 978);

  const tAccountInfoRecord fields = DecodeAccountInfoRecord(record);
  EXPECT_EQ(fields.balance, -1234567);
  EXPECT_EQ(fields.currency, 810);
  EXPECT_EQ(fields.type, 2);
  EXPECT_TRUE(fields.hasLastService);
  EXPECT_EQ(fields.lastServiceType, 12);
  EXPECT_EQ(fields.lastServiceTime, 45322.75);
  EXPECT_EQ(fields.lastServicePrice, 23456);
  EXPECT_EQ(fields.lastServiceCurrency, 978);

  // The rest of the record keeps its values, so the flag byte alone decides.
  record.setU8(68, 0);
  EXPECT_FALSE(DecodeAccountInfoRecord(record).hasLastService);
}

TEST(AccountInfoRecord, ARecordTooShortForTheLastFieldIsRefused) {
  // The last field is a 32-bit value at 93 and ends after byte 96, so it needs 97 bytes; 96 is one
  // too few.
  std::array<uint8_t, 96> bytes{};
  EXPECT_THROW(DecodeAccountInfoRecord(BlockView(bytes.data(), bytes.size())), BlockBoundsError);
}

} // namespace
} // namespace pt
