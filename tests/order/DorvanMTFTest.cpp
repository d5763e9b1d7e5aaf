// The external-card blank: its access number, its B dial address, its execute rule and texts.
#include <gtest/gtest.h>

#include <fstream>

#include "blank/BlankClassOf.h"
#include "frame/DialAddressList.h"
#include "order/DorvanMTF.h"
#include "order/OrderFixture.h"
#include "platform/TempFolder.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

constexpr uint32_t kCallA = 0xA1;

class DorvanMTFTest : public OrderTest {
protected:
  // Runs before each test body, so a blank made without further setup finds a usable number; a
  // test that needs another one rewrites the file before it makes its blank.
  DorvanMTFTest() { SetAccessNumber("0800123"); }

  // Replaces the whole file instead of editing the key. The stream is a temporary, so the file is
  // flushed and closed when the statement ends, before a blank can read it.
  void SetAccessNumber(const std::string& number) {
    std::ofstream(folder_ / "pt_Dorvan.ini", std::ios::binary)
        << "[" PT_MODULE_FILE_NAME "]\r\nDorvanPhone=" << number << "\r\n";
  }
  // The blank is given the path of the module, not of the ini file, and finds the ini in the same
  // folder. A host handle of 0 makes a view blank, which leaves the ini alone.
  std::unique_ptr<tDorvanMTF> MakeBlank(uint32_t hostHandle = kHostHandle) {
    return std::make_unique<tDorvanMTF>(hostHandle, 0, kKeyHigh, kKeyLow, folder_ / PT_MODULE_FILE_NAME);
  }
  // The only B entry, after the list was asked for.
  static tDialAddress OnlyEntry(tRMTDialAddressList& list) {
    // A fatal ASSERT cannot be used in a function that returns a value, so a wrong count is only
    // recorded here. The default entry below then keeps an empty list from being dereferenced.
    EXPECT_EQ(list.Count(), 1);
    return list.GetAddress(0).value_or(tDialAddress());
  }

  // Initialised before the constructor body, which already writes into it. GoogleTest builds a new
  // fixture for each test, so no ini file carries over.
  TempFolder folder_;
};

TEST_F(DorvanMTFTest, ClassIdentity) {
  auto blank = MakeBlank();
  EXPECT_EQ(blank->GetTypeId(), 12);
  EXPECT_EQ(blank->GetTypeName(), "Внеш.ДРВ");
  EXPECT_EQ(blank->GetPrintFormNo(), 2200);
  const tBlankClass& descriptor = BlankClassOf<tDorvanMTF>();
  // Compares addresses: the blank must hand out the one shared descriptor, not an equal copy.
  EXPECT_EQ(&blank->Class(), &descriptor);
  EXPECT_STREQ(descriptor.typeNameAnsi, "\xC2\xED\xE5\xF8.\xC4\xD0\xC2");
  EXPECT_EQ(descriptor.getMacroHelp(2200), tDorvanMTF::GetMacroHelp(2200));
}

TEST_F(DorvanMTFTest, AHostedBlankReadsTheAccessNumberAndAViewBlankDoesNot) {
  EXPECT_EQ(OnlyEntry(MakeBlank()->GetDialAddressList('B')).Number(), "0800123");
  // Reading the number creates a missing ini file. With the file removed first, its absence at the
  // end proves that the view blank never tried to read it.
  std::filesystem::remove(folder_ / "pt_Dorvan.ini");
  EXPECT_EQ(MakeBlank(0)->GetDialAddressList('B').Count(), 0) << "no access number to dial";
  EXPECT_FALSE(std::filesystem::exists(folder_ / "pt_Dorvan.ini"));
}

TEST_F(DorvanMTFTest, TheAccountIsAuthorisedWithoutAPin) {
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  auto blank = MakeBlank();
  blank->SetPIN("1234");
  EXPECT_EQ(blank->GetAuthState(), 1);
  blank->SetPIN("");
  const auto records = host_.Requests(PT_REQ_TAR_AUTHORIZE);
  ASSERT_EQ(records.size(), 2u); // an empty PIN does not stop the authorisation
  // The view takes a mutable pointer, hence the cast, but the record is only read here. Values are
  // fetched by byte offset, and 109 is not a multiple of four, so do not assume aligned fields.
  BlockView record(const_cast<uint8_t*>(records[1].data()), static_cast<uint32_t>(records[1].size()));
  EXPECT_EQ(record.i32(56), 1);  // view only
  EXPECT_EQ(record.i32(60), 12); // the blank's type
  EXPECT_EQ(record.i32(109), 4); // no key
  // The session keeps no PIN, so every PIN counts as a new account.
  EXPECT_TRUE(blank->IsAccountChanged());
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// free of blanks and punctuation; destPhones is a comma-separated list.
struct ParameterCase {
  const char* name;
  const char* pin;
  const char* destCode;
  const char* destPhones;
  const char* parameters;
};

class DorvanParameterTest : public DorvanMTFTest, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(DorvanParameterTest, TheAccessNumberCarriesThePinAndTheCalledNumbers) {
  const ParameterCase& c = GetParam();
  // Makes this one name known to the host, which the KnownNameKeepsItsForm row relies on; the
  // other rows do not use it.
  host_.SetDialName("Справка", 0);
  auto blank = MakeBlank();
  blank->SetDestCode(c.destCode);
  blank->SetDestPhones(c.destPhones);
  // No expected text contains this value, so each row also proves that the extra PIN stays out of
  // the parameters.
  blank->SetPINExtra("unused");
  blank->LoadFromText(std::string("6=") + c.destCode + "\r\n7=" + c.destPhones + "\r\n99.1=" + c.pin +
                      "\r\n");
  const tDialAddress entry = OnlyEntry(blank->GetDialAddressList('B'));
  EXPECT_EQ(entry.ParameterText(), c.parameters);
  EXPECT_EQ(entry.Number(), "0800123");
}

// With a code, each number gets an 8 and the code in front: 8, 495 and 1234567 give 84951234567.
// Without a code the 8 is dropped too. The numbers are counted from 1, a name known to the host
// gets no prefix, and an empty PIN still yields its key. A blank in the value puts the quotes
// around the whole pair, key included.
INSTANTIATE_TEST_SUITE_P(
    Cases, DorvanParameterTest,
    ::testing::Values(ParameterCase{"TwoNumbersWithCode", "1234", "495", "1234567,7654321",
                                    "PIN=1234,Номер1=84951234567,Номер2=84957654321"},
                      ParameterCase{"WithoutCode", "1234", "", "1234567", "PIN=1234,Номер1=1234567"},
                      ParameterCase{"NoNumbers", "1234", "495", "", "PIN=1234"},
                      ParameterCase{"NoPin", "", "495", "", "PIN="},
                      ParameterCase{"KnownNameKeepsItsForm", "1", "495", "Справка,Неизвестно",
                                    "PIN=1,Номер1=Справка,Номер2=8495Неизвестно"},
                      ParameterCase{"PinWithABlankIsQuoted", "12 34", "", "", "\"PIN=12 34\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DorvanMTFTest, TheAccessNumberEntryShowsTheCalledParty) {
  auto blank = MakeBlank();
  blank->SetDestPlace("Москва");
  blank->SetDestName("Иванов");
  blank->SetDestPhones("1234567,7654321");
  const tDialAddress entry = OnlyEntry(blank->GetDialAddressList('B'));
  // No call A is attached here, so both routes stay at -2.
  EXPECT_EQ(entry.Channel(), -1);
  EXPECT_EQ(entry.RouteA(), -2);
  EXPECT_EQ(entry.RouteB(), -2);
  EXPECT_FALSE(entry.IsServiceNumber());
  // Both texts show the list of called numbers, although the number dialled is the access number.
  EXPECT_EQ(entry.DisplayText(), "1234567,7654321");
  EXPECT_EQ(entry.ShortText(), "1234567,7654321");
  EXPECT_EQ(entry.SettlementName(), "Москва");
  EXPECT_EQ(entry.Name(), "Иванов");
}

TEST_F(DorvanMTFTest, AnIncomingCallAGivesTheBEntryItsRoute) {
  auto blank = MakeBlank();
  host_.Attach('A', {kCallA, 2, "3334455", true, DialAddressOf("3334455"), 31, 32});
  tDialAddress entry = OnlyEntry(blank->GetDialAddressList('B'));
  EXPECT_EQ(entry.RouteA(), 31);
  EXPECT_EQ(entry.RouteB(), 32);
  // Only the flag differs from the first call, so the route is taken from an incoming call alone.
  // The same blank is asked again, which shows that the entry follows the current call A.
  host_.Attach('A', {kCallA, 2, "3334455", false, DialAddressOf("3334455"), 31, 32});
  entry = OnlyEntry(blank->GetDialAddressList('B'));
  EXPECT_EQ(entry.RouteA(), -2);
}

TEST_F(DorvanMTFTest, LongTextsAreCutToTheirFields) {
  SetAccessNumber(std::string(40, '7'));
  auto blank = MakeBlank();
  blank->SetDestPlace(std::string(60, 'p'));
  const tDialAddress entry = OnlyEntry(blank->GetDialAddressList('B'));
  // 40 digits are cut to 32 and 60 letters to 50. The repeated characters prove the lengths, not
  // which end is kept.
  EXPECT_EQ(entry.Number(), std::string(32, '7'));
  EXPECT_EQ(entry.SettlementName(), std::string(50, 'p'));
}

TEST_F(DorvanMTFTest, WithoutAnAccessNumberTheOrderCannotBeDialledNorExecuted) {
  // A number made of blanks counts as none, so the called number set below is not enough to dial
  // or execute.
  SetAccessNumber("  ");
  auto blank = MakeBlank();
  blank->SetDestPhones("1234567");
  EXPECT_EQ(blank->GetDialAddressList('B').Count(), 0);
  EXPECT_FALSE(blank->CanExecute());
  EXPECT_EQ(blank->LastError(), "Не указан номер внешнего ДРВ (файл pt_Dorvan.ini)!");
}

TEST_F(DorvanMTFTest, FillingTheFormLeavesNoMessage) {
  SetAccessNumber("");
  auto blank = MakeBlank();
  FakeForm form;
  form.ShowBlank(blank.get());
  // While the form is being filled the order is still refused, but the refusal leaves no error
  // text.
  form.updating = true;
  EXPECT_FALSE(blank->CanExecute());
  EXPECT_EQ(blank->LastError(), "");
  // The form is declared after the blank and is destroyed first, so it lets go of the blank while
  // both still exist.
  form.ShowBlank(nullptr);
}

TEST_F(DorvanMTFTest, CallTexts) {
  auto blank = MakeBlank();
  blank->LoadFromText("5=Москва\r\n6=495\r\n8=Иванов\r\n13=Петров\r\n99.1=1234\r\n");
  EXPECT_EQ(blank->GetCallText('B', 2), "PIN: 1234");
  EXPECT_EQ(blank->GetCallText('B', 0), "(495) Москва");
  EXPECT_EQ(blank->GetCallText('A', 2), "Петров");
  // An unsupported line or call gives three zero characters, not an empty string. The count
  // constructor is needed because a literal of zeros would end at its first character.
  EXPECT_EQ(blank->GetCallText('B', 3), std::string(3, '\0'));
  EXPECT_EQ(blank->GetCallText('C', 0), std::string(3, '\0'));
}

TEST_F(DorvanMTFTest, BuildsNoAccountTextFromATemplate) {
  // A saved order shown read-only replays its account values into the panel's template.
  tDorvanMTF view(0, 0, -1, -1, "");
  // Loads a single saved account line; the info text must stay empty even so.
  view.LoadFromText("F.Count=1\r\nF.0=Account_Status=АКТИВЕН\r\n");
  EXPECT_EQ(view.GetInfoText(), "");
}

} // namespace
} // namespace pt::test
