/*
 * Checks the directory lookups by playing the host: a served handler fills the answer into the
 * request's own record, the lookup parses it, and the test compares the parsed values and the
 * record as it was sent. Question and answer share one layout, so offsets in a handler and offsets
 * in the sent copy count from the same start. The handler must be in place before the lookup runs,
 * and the sent record can be read only afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ManagerFixture.h"
#include "frame/DirectoryLookups.h"

namespace pt::test {
namespace {

class DirectoryLookupsTest : public ManagerTest {
protected:
  // Answers the request service by filling the record it carries; the result is 0.
  void ServeRecord(std::function<void(BlockView&)> fill) {
    // The record starts at 13 and its length stands at 9, so offsets used by the fill functions
    // count from the record, not from the block.
    host.Serve(hmRequest, [fill](uint32_t, BlockView* block) {
      BlockView record = block->sub(13, block->u32(9));
      record.setI32(28, 0);
      fill(record);
      return true;
    });
  }

  // The record of the last request as it was sent.
  BlockView SentRecord() {
    // The bytes are copied into the member because the returned view only points at them. The next
    // call replaces them, so an earlier view must not be used after it.
    sent_ = host.MessagesWith(hmRequest).back().sent;
    return BlockView(sent_.data(), static_cast<uint32_t>(sent_.size()))
        .sub(13, BlockView(sent_.data(), 13).u32(9));
  }

private:
  std::vector<uint8_t> sent_;
};

TEST_F(DirectoryLookupsTest, SettlementByCodeAsksWithThePrefixAndReadsOneRow) {
  ServeRecord([](BlockView& r) {
    r.setFixedText(193 + 25, 129, "Тверь,Калинин");
    r.setFixedText(193 + 158, 81, "0822");
    // 158 + 3 * 85 = 413, so this text must arrive at index 3 and not move up behind index 0.
    r.setFixedText(193 + 413, 81, "0829");
    r.setI32(193 + 498, 4);
    r.setI32(193 + 502, 482);
  });
  tSettlementInfo settlement;
  EXPECT_EQ(LookupSettlementByCode(3, "482", settlement), 0);
  const BlockView sent = SentRecord();
  // One row of 506 bytes after the first 193: 193 + 506 = 699.
  EXPECT_EQ(sent.capacity(), 699u);
  EXPECT_EQ(sent.i32(4), 300);
  EXPECT_EQ(sent.i32(16), -1);
  EXPECT_EQ(sent.i32(20), 3);
  // No host parameter is served here, so the prefix is 8 and the code 482 goes out as 8482.
  EXPECT_EQ(sent.fixedText(48, 16), "8482");
  EXPECT_EQ(sent.i32(181), 0);
  EXPECT_EQ(sent.i32(185), 1);
  EXPECT_EQ(sent.i32(189), 193);
  ASSERT_EQ(settlement.names.Count(), 2);
  EXPECT_EQ(settlement.names[0], "ТВЕРЬ");
  EXPECT_EQ(settlement.names[1], "КАЛИНИН");
  EXPECT_EQ(settlement.serviceNumbers[0], "0822");
  EXPECT_EQ(settlement.serviceNumbers[3], "0829");
  EXPECT_EQ(settlement.value1, 4);
  EXPECT_EQ(settlement.value2, 482);
}

TEST_F(DirectoryLookupsTest, AFailedLookupIsHandedBackUnparsed) {
  host.Serve(hmRequest, [](uint32_t, BlockView* block) {
    // The handler succeeds but puts 5 into the record's result field, which is 28 bytes into the
    // record. The lookup must return that 5 and leave the list alone.
    block->setI32(13 + 28, 5);
    return true;
  });
  tStringList list;
  list.Add("kept");
  EXPECT_EQ(LookupCurrencies(list), 5);
  EXPECT_EQ(list.Count(), 1);
  host.Unserve(hmRequest);
  // With nobody answering the request the code is 3, and again the old entry survives.
  EXPECT_EQ(LookupSettlementsByName(0, "%", list), 3);
  EXPECT_EQ(list.Count(), 1);
}

void SettlementRow(BlockView& r, int row, const char* code, const char* names) {
  // Rows are 158 bytes long, so row 1 starts at 193 + 158 = 351.
  const uint32_t at = 193 + static_cast<uint32_t>(row) * 158;
  r.setFixedText(at + 4, 17, code);
  r.setFixedText(at + 25, 129, names);
}

TEST_F(DirectoryLookupsTest, SettlementsByNameListCodeAndMatchingNames) {
  ServeRecord([](BlockView& r) {
    r.setI32(185, 2);
    SettlementRow(r, 0, "8482", "Тверь,Тверца");
    SettlementRow(r, 1, "495", "Москва");
  });
  tStringList list;
  EXPECT_EQ(LookupSettlementsByName(1, "%", list), 0);
  EXPECT_EQ(SentRecord().i32(181), 1);
  EXPECT_EQ(SentRecord().fixedText(48, 128), "%");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0], "482,ТВЕРЬ");
  // Each matching name adds an entry that repeats the matching names before it, so two names of
  // one row give two entries. The leading 8 is taken off 8482, while 495 does not begin with it
  // and stays whole.
  EXPECT_EQ(list[1], "482,ТВЕРЬ,ТВЕРЦА");
  EXPECT_EQ(list[2], "495,МОСКВА");

  EXPECT_EQ(LookupSettlementsByName(1, "ТВЕРЦ", list), 0);
  ASSERT_EQ(list.Count(), 1);
  // The name that does not match is left out of the entry as well, and the three entries of the
  // first call are gone.
  EXPECT_EQ(list[0], "482,ТВЕРЦА");
}

void SubscriberRow(BlockView& r, int row, const char* number, const char* street, const char* house,
                   const char* flat) {
  const uint32_t at = 474 + static_cast<uint32_t>(row) * 523;
  r.setFixedText(at + 4, 101, "Иванов");
  r.setFixedText(at + 109, 65, number);
  r.setFixedText(at + 283, 101, street);
  r.setFixedText(at + 388, 11, house);
  r.setFixedText(at + 403, 11, flat);
}

TEST_F(DirectoryLookupsTest, SubscriberAddressesJoinOnlyWhatIsPresent) {
  ServeRecord([](BlockView& r) {
    r.setI32(466, 5);
    SubscriberRow(r, 0, "1234567", "Ленина", "1", "5");
    // Without a street the house and flat are dropped too, but the comma before the address stays.
    SubscriberRow(r, 1, "1234568", "", "1", "5");
    SubscriberRow(r, 2, "1234569", "Мира", "", "7");
    // A number of blanks only removes the whole row, which is why five rows give four entries.
    SubscriberRow(r, 3, "  ", "Мира", "2", "");
    SubscriberRow(r, 4, " 1234570 ", " Мира ", " 2 ", "");
  });
  tStringList list;
  EXPECT_EQ(LookupSubscribersByName(2, "Иванов", list), 0);
  const BlockView sent = SentRecord();
  EXPECT_EQ(sent.i32(48), 1);
  EXPECT_EQ(sent.fixedText(52, 100), "Иванов");
  // The request carries 100 here; the handler later overwrites the same field with the 5 rows it
  // answers.
  EXPECT_EQ(sent.i32(466), 100);
  EXPECT_EQ(sent.i32(470), 474);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[0], "1234567,Иванов,\"Ленина 1 кв. 5\"");
  EXPECT_EQ(list[1], "1234568,Иванов,");
  EXPECT_EQ(list[2], "1234569,Иванов,\"Мира кв. 7\"");
  EXPECT_EQ(list[3], "1234570,Иванов,\"Мира 2\"");
}

TEST_F(DirectoryLookupsTest, CurrenciesAndZonesAreUpperCaseNamesWithTheirIdentifiers) {
  ServeRecord([](BlockView& r) {
    // The handler serves both lookups and tells them apart by record size: 56 + 101 * 45 = 4601
    // for currencies and 56 + 101 * 269 = 27225 for zones.
    const uint32_t rowSize = r.capacity() == 4601 ? 45 : 269;
    r.setI32(48, 500); // more rows than the record holds
    r.setI32(56 + 4, 810);
    r.setFixedText(56 + 8, 32, "рубль");
    r.setI32(56 + rowSize + 4, 840);
    r.setFixedText(56 + rowSize + 8, 32, "доллар");
  });
  tStringList currencies;
  EXPECT_EQ(LookupCurrencies(currencies), 0);
  EXPECT_EQ(SentRecord().i32(4), 302);
  // The claimed 500 rows are cut to the 101 that fit, and rows with an empty name still count.
  EXPECT_EQ(currencies.Count(), 101);
  EXPECT_EQ(currencies[0], "РУБЛЬ");
  EXPECT_EQ(currencies.Objects(0), 810);
  EXPECT_EQ(currencies[1], "ДОЛЛАР");
  EXPECT_EQ(currencies.Objects(1), 840);

  tStringList zones;
  EXPECT_EQ(LookupInputZones(zones), 0);
  EXPECT_EQ(SentRecord().capacity(), 27225u);
  EXPECT_EQ(zones[1], "ДОЛЛАР");
}

TEST_F(DirectoryLookupsTest, ANumberIsConvertedWhenItBeginsWithTheZonePrefix) {
  ServeRecord([](BlockView& r) {
    r.setFixedText(125, 64, "8495");
    r.setFixedText(194, 64, "7495");
    r.setFixedText(263, 64, "");
    r.setFixedText(332, 64, "+7495");
  });
  tZoneNumbers numbers{"", "keep", ""};
  EXPECT_EQ(ConvertNumberForZone(6, "84951234567", numbers), 0);
  EXPECT_EQ(SentRecord().i32(48), 6);
  EXPECT_EQ(SentRecord().fixedText(56, 64), "84951234567");
  // The zone prefix 8495 is cut off, leaving 1234567, and each result puts its own replacement in
  // front: nothing, +7495 or 7495.
  EXPECT_EQ(numbers.first, "1234567");
  EXPECT_EQ(numbers.second, "+74951234567");
  EXPECT_EQ(numbers.third, "74951234567");
}

TEST_F(DirectoryLookupsTest, AnEmptyZonePrefixLeavesTheNumber) {
  ServeRecord([](BlockView&) {});
  tZoneNumbers numbers{"", "keep", ""};
  EXPECT_EQ(ConvertNumberForZone(6, "84951234567", numbers), 0);
  EXPECT_EQ(numbers.first, "84951234567");
  // With no prefix in the answer the second result is not written at all, so the caller's earlier
  // text remains.
  EXPECT_EQ(numbers.second, "keep");
  EXPECT_EQ(numbers.third, "84951234567");
}

} // namespace
} // namespace pt::test
