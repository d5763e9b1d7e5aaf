// The dial address lists of both sides: the order blank's own entries, seen through the
// PIN-code blank, and the bytes the host receives through its command for the external-card
// blank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blank/BlankClassOf.h"
#include "frame/DialAddressList.h"
#include "frame/ObjectManager.h"
#include "frame/Registration.h"
#include "order/DorvanMTF.h"
#include "order/OrderFixture.h"
#include "order/PINCodeMTF.h"
#include "platform/TempFolder.h"
#include "rtl/Codec.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

using namespace scene;

// Checks the dial address lists a blank builds for its sides, first straight from
// GetDialAddressList and then as records decoded from the host's command. Entries copies a list
// into a vector so that tests can count and index it. The direct tests set the blank's fields, let
// the settlement look-up bring the service numbers, and then ask for the list. The command tests
// go through the object manager instead: the INI file and the registered blank class must be in
// place before a blank is created from saved-state text, and its identity then addresses the
// command.
std::vector<tDialAddress> Entries(const tRMTDialAddressList& list) {
  std::vector<tDialAddress> entries;
  for (int32_t i = 0; i < list.Count(); ++i)
    entries.push_back(list.GetAddress(i).value());
  return entries;
}

class DialListsTest : public OrderTest {
protected:
  // Numbers dialled with a code start with this prefix: 8, then 495, then 1234567 gives
  // 84951234567.
  DialListsTest() { host_.SetTextParam(PT_PARAM_LONG_DISTANCE_PREFIX, "8"); }
  tPINCodeMTF blank_{kHostHandle, kSession, kKeyHigh, kKeyLow};
};

TEST_F(DialListsTest, SideAOffersEveryLocalNumberUnderTheCallersName) {
  blank_.SetLocName("Петров");
  blank_.SetLocPhones("3334455,4445566");
  const std::vector<tDialAddress> entries = Entries(blank_.GetDialAddressList('A'));
  ASSERT_EQ(entries.size(), 2u);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string number = i == 0 ? "3334455" : "4445566";
    EXPECT_EQ(entries[i].Number(), number);
    EXPECT_EQ(entries[i].DisplayText(), number);
    EXPECT_EQ(entries[i].ShortText(), number);
    EXPECT_EQ(entries[i].SettlementName(), "");
    EXPECT_EQ(entries[i].Name(), "Петров");
    EXPECT_FALSE(entries[i].IsServiceNumber());
    // With no call attached on either side, an entry carries channel -1 and the value -2 for both
    // routes.
    EXPECT_EQ(entries[i].Channel(), -1);
    EXPECT_EQ(entries[i].RouteA(), -2);
    EXPECT_EQ(entries[i].RouteB(), -2);
  }
}

TEST_F(DialListsTest, EightCalledAndThreeServiceNumbersKeepTenEntries) {
  blank_.SetDestPlace("Москва");
  blank_.SetDestName("Иванов");
  blank_.SetDestCode("495");
  blank_.SetDestPhones("1000001,1000002,1000003,1000004,1000005,1000006,1000007,1000008");
  // The position in this array is the service group and commas separate numbers within a group, so
  // this is three service numbers in two groups.
  host_.AnswerSettlement("МОСКВА", {"0011,0012", "", "0031", ""}, 0);
  ASSERT_TRUE(blank_.FindSettlementByCode("495"));
  const std::vector<tDialAddress> entries = Entries(blank_.GetDialAddressList('B'));
  // Eight called and three service numbers make eleven; the list stops at ten, so 0031, the last
  // one, is dropped.
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries[7].Number(), "84951000008");
  EXPECT_EQ(entries[7].DisplayText(), "1000008");
  EXPECT_EQ(entries[7].ShortText(), "1000008");
  EXPECT_EQ(entries[7].SettlementName(), "Москва");
  EXPECT_EQ(entries[7].Name(), "Иванов");
  EXPECT_FALSE(entries[7].IsServiceNumber());
  // The digit in the tag counts within the group, so 0011 and 0012 get 1 and 2 under the same
  // letters.
  for (const size_t i : {8u, 9u}) {
    const std::string number = i == 8 ? "0011" : "0012";
    const std::string tag = i == 8 ? "(ВРМ1) " : "(ВРМ2) ";
    EXPECT_EQ(entries[i].Number(), number);
    EXPECT_EQ(entries[i].DisplayText(), tag + number);
    // The short text is the tag plus the whole called-number field, cut to 50 characters: eight
    // 7-digit numbers and seven commas take 63, and the tag adds 7 more.
    EXPECT_EQ(entries[i].ShortText(), AnsiLeft(tag + blank_.GetDestPhones(), 50));
    EXPECT_EQ(entries[i].SettlementName(), "Москва");
    EXPECT_TRUE(entries[i].IsServiceNumber());
  }
}

TEST_F(DialListsTest, ServiceNumbersFollowTheirGroupsInOrder) {
  blank_.SetDestPhones("1234567");
  host_.AnswerSettlement("МОСКВА", {"01", "02", "03", "04"}, 0);
  // The look-up brings in the service numbers, while the called number below still goes out
  // without prefix or code.
  ASSERT_TRUE(blank_.FindSettlementByCode("495"));
  const std::vector<tDialAddress> entries = Entries(blank_.GetDialAddressList('B'));
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].Number(), "1234567"); // no code: the number as it stands
  const std::pair<std::string, std::string> groups[] = {
      {"(ВРМ1) ", "01"}, {"(СПР1) ", "02"}, {"(ТЕХ1) ", "03"}, {"(НАЧ1) ", "04"}};
  // Entry 0 is the called number, so group i is found at i + 1. One number per group makes the
  // tag's digit 1 throughout.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(entries[i + 1].Number(), groups[i].second);
    EXPECT_EQ(entries[i + 1].DisplayText(), groups[i].first + groups[i].second);
    EXPECT_EQ(entries[i + 1].ShortText(), groups[i].first + "1234567");
  }
}

TEST_F(DialListsTest, TheCodeIsAddedToDigitsAndToNamesTheHostDoesNotKnow) {
  struct Case {
    const char* number;
    int32_t dialName;
    const char* dialled;
  };
  blank_.SetDestCode("495");
  // Digits get the prefix and code even when the host answers 0 for them. A name goes out
  // unchanged on 0 and gets 8495 in front on -1.
  for (const Case& c : {Case{"1234567", 0, "84951234567"}, Case{"Справка", 0, "Справка"},
                        Case{"Справка", -1, "8495Справка"}}) {
    host_.SetDialName(c.number, c.dialName);
    blank_.SetDestPhones(c.number);
    const std::vector<tDialAddress> entries = Entries(blank_.GetDialAddressList('B'));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Number(), c.dialled) << c.number << " " << c.dialName;
    EXPECT_EQ(entries[0].DisplayText(), c.number);
  }
}

TEST_F(DialListsTest, AnIncomingACallGivesTheBEntriesItsRouteAndTheListIsRebuilt) {
  blank_.SetDestPhones("1234567,7654321");
  // This first build leaves two entries behind, so the single entry expected later shows that a
  // new request replaces the list and does not append to it.
  EXPECT_EQ(blank_.GetDialAddressList('B').Count(), 2);
  // The fourth value marks the call as incoming; the last two are its routes, which the B entries
  // below take over in place of the default -2.
  host_.Attach('A', {kCallA, kChannelA, "3334455", true, DialAddressOf("3334455"), 31, 32});
  blank_.SetDestPhones("1234567");
  const std::vector<tDialAddress> entries = Entries(blank_.GetDialAddressList('B'));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].RouteA(), 31);
  EXPECT_EQ(entries[0].RouteB(), 32);
}

// Both sides have numbers here, so the empty result comes from the letter alone.
TEST_F(DialListsTest, OtherLettersKeepTheBaseList) {
  blank_.SetDestPhones("1234567");
  blank_.SetLocPhones("3334455");
  EXPECT_EQ(blank_.GetDialAddressList('C').Count(), 0);
}

// ---- Through the host's command ----------------------------------------------------------------

class DialAddressCommandTest : public DialListsTest {
protected:
  // The INI section must bear the module's file name. The folder is a static member and the
  // registration is shared, so both are set before a test creates its blank.
  DialAddressCommandTest() {
    WriteFileBytes(folder_ / "pt_Dorvan.ini", "[" PT_MODULE_FILE_NAME "]\r\nDorvanPhone=88001002030\r\n");
    FolderDorvan::folder = folder_.Path();
    PTRegistration().BlankClass = &BlankClassOf<FolderDorvan>();
  }

  // Converts the state to the host's Windows-1251 bytes first, because the length passed on counts
  // those bytes. Returns 0 when no blank was created, which the tests check before using the
  // identity.
  uint32_t CreateBlank(const std::string& text) {
    const std::string state = ToAnsi(text);
    tBlankInterface* blank = ObjectManager()->CreateBlank(kHostHandle, kSession, kKeyHigh, kKeyLow,
                                                          reinterpret_cast<const uint8_t*>(state.data()),
                                                          static_cast<int32_t>(state.size()));
    return blank ? blank->Identity() : 0;
  }
  // The list the host receives: the count and each entry's record.
  std::vector<tDialAddress> Received(uint32_t identity, char letter) {
    // The block starts at the command's minimum size. The letter goes in at offset 9, the count
    // comes back at 10, and the records follow from 14, so record 1 starts at 14 + kSize.
    Block block(PT_MIN_pmGetDialAddresses);
    block.view().setU8(9, static_cast<uint8_t>(letter));
    int32_t rc = -1;
    // Two answers are checked: the return value 1 and the result code written to rc.
    EXPECT_EQ(PT_ProcessMessage(identity, pmGetDialAddresses, block.data(), &rc), 1);
    EXPECT_EQ(rc, PT_OK);
    std::vector<tDialAddress> entries;
    for (int32_t i = 0; i < block.view().i32(10); ++i)
      entries.push_back(
          tDialAddress::FromBytes(block.view().bytes(14 + i * tDialAddress::kSize, tDialAddress::kSize)));
    return entries;
  }

  TempFolder folder_;
};

// Two called numbers still give one B entry, because the access number from the INI file is what
// gets dialled. The called numbers travel in the parameter text, numbered from 1 with prefix and
// code, while the display text keeps them as entered.
TEST_F(DialAddressCommandTest, TheAccessNumberCarriesThePinAndTheCalledNumbersWithPrefixAndCode) {
  const uint32_t identity = CreateBlank(
      "5=Москва\r\n6=495\r\n7=1234567,7654321\r\n8=Иванов\r\n12=3334455\r\n13=Петров\r\n99.1=4321\r\n");
  ASSERT_NE(identity, 0u);
  const std::vector<tDialAddress> b = Received(identity, 'B');
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].Number(), "88001002030");
  EXPECT_EQ(b[0].ParameterText(), "PIN=4321,Номер1=84951234567,Номер2=84957654321");
  EXPECT_EQ(b[0].DisplayText(), "1234567,7654321");
  EXPECT_EQ(b[0].Name(), "Иванов");
  const std::vector<tDialAddress> a = Received(identity, 'A');
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].Number(), "3334455");
  EXPECT_EQ(a[0].Name(), "Петров");
}

// The code 495 alone adds no number to the parameter text, and without local numbers side A has no
// entries.
TEST_F(DialAddressCommandTest, WithoutCalledNumbersOnlyThePinTravels) {
  const uint32_t identity = CreateBlank("6=495\r\n99.1=4321\r\n");
  ASSERT_NE(identity, 0u);
  const std::vector<tDialAddress> b = Received(identity, 'B');
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].ParameterText(), "PIN=4321");
  EXPECT_TRUE(Received(identity, 'A').empty());
}

} // namespace
} // namespace pt::test
