// Request records answered in place, at the protocol's offsets: the directory look-ups and
// the tariff requests, on the demo data.
#include <gtest/gtest.h>

#include <pt/plugin_api.h>

#include "core/store/Store.h"
#include "core/host/RequestService.h"
#include "core/tariff/TariffEngine.h"
#include "frame/Block.h"

namespace pthost {
namespace {

using pt::Block;
using pt::BlockView;

class RequestRecordsTest : public ::testing::Test {
protected:
  RequestRecordsTest()
      : tariffs_(db_, "8", "88001002030"), context_{db_, tariffs_, EncodeDateTime(2024, 1, 31, 10, 0, 0), 1,
                                                    "8"} {}

  // A zero-filled record with its size and number, as the module builds it.
  static Block Record(uint32_t size, int32_t number, int32_t keyLow = -1) {
    Block record(size);
    record.view().setI32(4, number);
    record.view().setI32(kRecordKeyLow, keyLow);
    record.view().setI32(kRecordStatus, 1);
    // The result starts at 3, which is neither the 0 of success nor the 1 of a refusal seen in
    // these tests, so a record that was never answered can be told apart.
    record.view().setI32(kRecordResult, 3);
    return record;
  }
  RequestOutcome Serve(Block& record) { return ServeRecord(context_, record.view()); }

  // Returns the row's id, not its order number: all these orders have number 1. The last row id
  // belongs to the connection, so it must be read before any other insert.
  int64_t Order(const char* pin) {
    db_.Prepare("INSERT INTO orders(order_no, created, pin) VALUES(1, 0, ?1)").Bind(1, pin).Run();
    Statement id = db_.Prepare("SELECT last_insert_rowid()");
    return *db_.QueryInt(id);
  }

  std::unique_ptr<Database> store_ = OpenStore(":memory:");
  Database& db_ = *store_;
  TariffEngine tariffs_;
  RequestContext context_;
};

// Builds the question for both kinds of settlement look-up. The text at +48 is 128 bytes wide for
// a name and 16 for a code. The number at +185 goes in as the most rows wanted and comes back as
// the rows found, and +189 says that the rows start at 193, right behind that field.
Block SettlementQuery(uint32_t size, const char* text, int32_t byName, int32_t wanted) {
  Block record(size);
  BlockView& view = record.view();
  view.setI32(4, PT_REQ_SETTLEMENTS);
  view.setFixedText(48, byName != 0 ? 128 : 16, text);
  view.setI32(181, byName);
  view.setI32(185, wanted);
  view.setI32(189, 193);
  return record;
}

TEST_F(RequestRecordsTest, SettlementByCodeGivesNamesServiceNumbersAndValue) {
  Block record = SettlementQuery(PT_RECSIZE_SETTLEMENT_BY_CODE, "8495", 0, 1);
  ASSERT_EQ(Serve(record).error, 0);
  // The row is viewed on its own, so the offsets below count from its start: its names at 25 lie
  // at 193 + 25 = 218 in the record.
  const BlockView row = record.view().sub(193, 506);
  EXPECT_EQ(record.view().i32(kRecordResult), 0);
  EXPECT_EQ(row.u32(0), 506u);
  EXPECT_EQ(row.fixedText(25, 128), "Москва,\"Москва г.\"");
  EXPECT_EQ(row.fixedText(158, 80), "") << "(ВРМ";
  EXPECT_EQ(row.fixedText(243, 80), "09") << "(СПР";
  EXPECT_EQ(row.i32(502), 1);

  // No settlement has this code, so both the returned error and the result field inside the record
  // must report the failure.
  Block unknown = SettlementQuery(PT_RECSIZE_SETTLEMENT_BY_CODE, "899999", 0, 1);
  EXPECT_NE(Serve(unknown).error, 0);
  EXPECT_EQ(unknown.view().i32(kRecordResult), 1);
}

// The search text is in capitals and matches "Ленинград", the second of the three names, so letter
// case and the order of the names do not matter. The row still lists all the names.
TEST_F(RequestRecordsTest, SettlementsByNameMatchTheBeginningOfAnyNameVariant) {
  Block record = SettlementQuery(PT_RECSIZE_SETTLEMENTS_BY_NAME, "ЛЕНИН", 1, 100);
  Serve(record);
  ASSERT_EQ(record.view().i32(185), 1);
  const BlockView row = record.view().sub(193, 158);
  EXPECT_EQ(row.fixedText(4, 16), "8812") << "the code with the prefix";
  EXPECT_EQ(row.fixedText(25, 128), "Санкт-Петербург,Ленинград,С.-Петербург");

  // The pattern "%" matches any name, which gives enough rows to test the limit of 5 further down.
  Block all = SettlementQuery(PT_RECSIZE_SETTLEMENTS_BY_NAME, "%", 1, 100);
  Serve(all);
  EXPECT_GT(all.view().i32(185), 30);
  Block some = SettlementQuery(PT_RECSIZE_SETTLEMENTS_BY_NAME, "%", 1, 5);
  Serve(some);
  EXPECT_EQ(some.view().i32(185), 5) << "no more rows than wanted";
}

// The wanted count at +466 is replaced by the number found, and the rows start at 474. They are
// 523 bytes long, so the second begins at 474 + 523 = 997.
TEST_F(RequestRecordsTest, SubscribersByNameWithPhoneAndAddressParts) {
  Block record(PT_RECSIZE_SUBSCRIBERS);
  record.view().setI32(4, PT_REQ_SUBSCRIBERS);
  record.view().setI32(48, 1);
  record.view().setFixedText(52, 100, "Иван");
  record.view().setI32(466, 100);
  record.view().setI32(470, 474);
  Serve(record);
  ASSERT_EQ(record.view().i32(466), 2);
  const BlockView first = record.view().sub(474, 523);
  EXPECT_EQ(first.fixedText(4, 100), "Иванов Иван Иванович");
  EXPECT_EQ(first.fixedText(109, 64), "1234567");
  EXPECT_EQ(first.fixedText(283, 100), "ул. Тверская");
  EXPECT_EQ(first.fixedText(388, 10), "7");
  EXPECT_EQ(first.fixedText(403, 10), "12");
  EXPECT_EQ(record.view().sub(474 + 523, 523).fixedText(4, 100), "Иванова Мария Петровна");
}

// Both lists use one layout: the count at +48, the place of the first row at +52, and in a row the
// id at +4 and the name at +8. The row length differs: zone rows take 269 bytes, so the second
// starts at 56 + 269 = 325 and has its id at 329.
TEST_F(RequestRecordsTest, CurrenciesAndInputZonesAsRowsOfIdAndName) {
  Block currencies(PT_RECSIZE_CURRENCIES);
  currencies.view().setI32(4, PT_REQ_CURRENCIES);
  currencies.view().setI32(48, 100);
  currencies.view().setI32(52, 56);
  Serve(currencies);
  ASSERT_EQ(currencies.view().i32(48), 2);
  EXPECT_EQ(currencies.view().i32(56 + 4), 643);
  EXPECT_EQ(currencies.view().fixedText(56 + 8, 32), "Российский рубль");

  Block zones(PT_RECSIZE_INPUT_ZONES);
  zones.view().setI32(4, PT_REQ_INPUT_ZONES);
  zones.view().setI32(48, 100);
  zones.view().setI32(52, 56);
  Serve(zones);
  ASSERT_EQ(zones.view().i32(48), 3);
  EXPECT_EQ(zones.view().i32(56 + 269 + 4), 2);
  EXPECT_EQ(zones.view().fixedText(56 + 269 + 8, 256), "Область");
}

// The same number is asked for two zones, given at +48. Zone 2 answers "9" at +125 and "8" at
// +263; zone 1 must leave the field at +125 empty.
TEST_F(RequestRecordsTest, NumberConversionOfAZoneGivesPrefixAndReplacements) {
  Block record(PT_RECSIZE_CONVERT_NUMBER);
  record.view().setI32(4, PT_REQ_CONVERT_NUMBER);
  record.view().setI32(48, 2);
  record.view().setFixedText(56, 64, "91234567");
  Serve(record);
  EXPECT_EQ(record.view().fixedText(125, 63), "9");
  EXPECT_EQ(record.view().fixedText(263, 63), "8");

  Block none(PT_RECSIZE_CONVERT_NUMBER);
  none.view().setI32(4, PT_REQ_CONVERT_NUMBER);
  none.view().setI32(48, 1);
  none.view().setFixedText(56, 64, "91234567");
  Serve(none);
  EXPECT_EQ(none.view().fixedText(125, 63), "") << "zone 1 converts nothing";
}

// PIN 9999 has no account. The status is made unsigned before the shift, so that its top byte, the
// error class, comes down without copies of a sign bit.
TEST_F(RequestRecordsTest, AuthorizationRefusalCarriesTheErrorClass) {
  Block record =
      Record(PT_RECSIZE_TAR_AUTHORIZE_NOKEY, PT_REQ_TAR_AUTHORIZE, static_cast<int32_t>(Order("9999")));
  Serve(record);
  EXPECT_EQ(record.view().i32(kRecordResult), 1);
  EXPECT_EQ(static_cast<uint32_t>(record.view().i32(kRecordStatus)) >> 24, 0x03u);
}

TEST_F(RequestRecordsTest, ServiceCreateAndCloseAtTheirOffsets) {
  const auto order = static_cast<int32_t>(Order("1111"));
  Block create = Record(PT_RECSIZE_TAR_SERVICE_CREATE, PT_REQ_TAR_SERVICE_CREATE, order);
  create.view().setI32(48, 0);
  create.view().setFixedText(64, 64, "84951234567");
  ASSERT_EQ(Serve(create).error, 0);
  // The handle given by the create answer identifies the service in the close record, which takes
  // it at +48.
  const int32_t handle = create.view().i32(1166);
  EXPECT_GT(handle, 0);
  EXPECT_EQ(create.view().i32(1170), 60) << "tariff step";
  // Amounts have four decimals, so 500.00 is 5000000. At 60000 a minute this pays 83 whole steps
  // of 60 seconds, 4980 seconds; the remaining 20000 buys no step.
  EXPECT_EQ(create.view().i32(1182), 83 * 60) << "the longest talk 500.00 pays";

  Block close = Record(PT_RECSIZE_TAR_SERVICE_CLOSE, PT_REQ_TAR_SERVICE_CLOSE, order);
  close.view().setI32(48, handle);
  close.view().setI32(52, 61);
  ASSERT_EQ(Serve(close).error, 0);
  // 61 seconds open a second step of 60, so two steps at 60000 make 120000, and the account falls
  // by the same sum.
  EXPECT_EQ(close.view().i64(1105), 120000);
  EXPECT_EQ(tariffs_.AccountByPin("1111")->balance, 5000000 - 120000);
}

} // namespace
} // namespace pthost
