// The order blank's execute, attach and dial checks, the settlement look-up, opening, the
// timer tick, the redial of an added number, and the description of a saved blank through
// the host's command.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/DialAddressList.h"
#include "log/Log.h"
#include "order/CategoryList.h"
#include "order/OrderFixture.h"
#include "order/PINCodeMTF.h"
#include "platform/TempFolder.h"
#include "rtl/Codec.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

using namespace scene;

// Offset of the price in the cost record. Money counts in ten-thousandths of a unit, so 10000 is
// one unit, and -10000 in this field marks a number that has no price.
constexpr uint32_t kCostAnswer = 1198;
// Base of the settlement row inside the answer record. The field offsets in AnswerSettlement are
// added to it, for example 193 + 502 = 695 for the value.
constexpr uint32_t kSettlementRow = 193;

FakeCall Dialled(uint32_t handle, int32_t channel, const char* number) {
  return {handle, channel, number, false, DialAddressOf(number)};
}

// Holds one blank with a host handle, a session and a database key, and helpers that install the
// host's answers. An answer has to be installed before the blank call that sends the request.
class ChecksTest : public OrderTest {
protected:
  // The member blank_ is already built when this body runs, so the prefix and the operator reach
  // the host after the blank exists. The tests that expect "8495" or "оператором 21" therefore
  // rely on the blank reading them when it needs them.
  ChecksTest() {
    host_.SetTextParam(PT_PARAM_LONG_DISTANCE_PREFIX, "8");
    host_.SetParam(PT_PARAM_OPERATOR, 21);
  }
  // Setting the PIN is what sends the authorisation request, so the answer comes first. The ASSERT
  // leaves this helper alone when it fails; the calling test still runs on.
  void Authorize() {
    host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
    blank_.SetPIN("1234");
    ASSERT_NE(blank_.GetAuthState(), 0);
  }
  // Prices every talk at one unit, except the numbers refused.
  void PriceAllBut(std::string refused) {
    // The refused number is captured by value because the handler runs later, when the blank asks
    // for a price. An empty text refuses none of the numbers used here.
    host_.AnswerRequest(PT_REQ_TAR_COST, 0, [refused](BlockView& record) {
      record.setI64(kCostAnswer, record.fixedText(56, 64) == refused ? -10000 : 10000);
    });
  }
  // The lambda copies the two pointers and not the texts behind them, so callers must pass strings
  // that outlive the request, as literals do.
  void AnswerSettlement(const char* vrm, const char* spr, int32_t value) {
    host_.AnswerRequest(PT_REQ_SETTLEMENTS, 0, [=](BlockView& record) {
      record.setFixedText(kSettlementRow + 158, 80, vrm);
      record.setFixedText(kSettlementRow + 243, 80, spr);
      record.setI32(kSettlementRow + 502, value);
    });
  }
  // Collects the history from the oldest index upwards until GetEntry reports that there is no
  // entry at that index. One Entry object is reused for the whole loop, so its text is copied out
  // each time.
  std::vector<std::string> HistoryTexts() const {
    std::vector<std::string> texts;
    tBlankHistory::Entry entry;
    for (int i = 0; blank_.History().GetEntry(i, entry); ++i)
      texts.push_back(entry.text);
    return texts;
  }

  tPINCodeMTF blank_{kHostHandle, kSession, kKeyHigh, kKeyLow};
};

// ---- Execute ---------------------------------------------------------------------------------

struct ExecuteCase {
  // One row of the execute rules: what the form holds, the number the tariff refuses, and the
  // refusal that is expected.
  const char* name;
  const char* destCode;
  const char* destPhones;
  const char* locPhones;
  const char* refusedNumber;
  const char* message; // empty: the order may run
};

// The parameter comes in through WithParamInterface because ChecksTest already derives from the
// gtest base class; TestWithParam would bring that base in a second time.
class ExecuteRulesTest : public ChecksTest, public ::testing::WithParamInterface<ExecuteCase> {};

TEST_P(ExecuteRulesTest, EachRefusalInItsOrder) {
  const ExecuteCase& c = GetParam();
  // A blank that is not authorised is refused with its own message even when the code is missing,
  // so without this step the rows would never reach the rule they name.
  Authorize();
  blank_.SetDestCode(c.destCode);
  blank_.SetDestPhones(c.destPhones);
  blank_.SetLocPhones(c.locPhones);
  blank_.SetOrderDuration(180);
  PriceAllBut(c.refusedNumber);
  // Clears whatever the setup left, so the text compared below comes from CanExecute itself and
  // the row "Ready" can expect an empty one.
  blank_.SetLastError({});
  EXPECT_EQ(blank_.CanExecute(), std::string(c.message).empty());
  EXPECT_EQ(blank_.LastError(), c.message);
}

// The rows show the order of the rules: code, called phone, local phone, price of the called
// number, price of the local number. The called number is priced in full form, 8 + 495 + 1112233 =
// 84951112233, while the local one is priced as typed. Row names become part of the test name and
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, ExecuteRulesTest,
    ::testing::Values(
        ExecuteCase{"NoCodeComesBeforeNoLocalPhone", "", "", "", "", "Не введен код населенного пункта!"},
        ExecuteCase{"NoCalledPhone", "495", "", "3334455", "", "Не введен телефон вызываемого абонента!"},
        ExecuteCase{"NoLocalPhone", "495", "1112233", "", "", "Не введен телефон местного абонента!"},
        ExecuteCase{"CalledNumberNotPriced", "495", "1112233", "3334455", "84951112233",
                    "Номер \"84951112233\". Не настроены параметры тарификации!"},
        ExecuteCase{"LocalNumberNotPriced", "495", "1112233", "3334455", "3334455",
                    "Номер \"3334455\". Не настроены параметры тарификации!"},
        ExecuteCase{"Ready", "495", "1112233", "3334455", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// No code is entered either, yet the message names the missing authorisation, which shows that
// this rule comes first. A message that is already waiting, such as a blocked account, is kept
// instead of being replaced by the general one.
TEST_F(ChecksTest, AnUnauthorisedBlankKeepsAWaitingMessage) {
  blank_.SetDestPhones("1112233");
  EXPECT_FALSE(blank_.CanExecute());
  EXPECT_EQ(blank_.LastError(), "Бланк не авторизован!");
  blank_.SetLastError("Счет заблокирован");
  EXPECT_FALSE(blank_.CanExecute());
  EXPECT_EQ(blank_.LastError(), "Счет заблокирован");
}

TEST_F(ChecksTest, FillingTheFormWritesNoMessage) {
  FakeForm form;
  form.ShowBlank(&blank_);
  // While the form is being filled, CanExecute still answers no but leaves the message alone. Both
  // refusals are tried: first the missing authorisation, then, after Authorize, the missing code.
  form.updating = true;
  EXPECT_FALSE(blank_.CanExecute());
  Authorize();
  blank_.SetLastError({});
  EXPECT_FALSE(blank_.CanExecute());
  EXPECT_EQ(blank_.LastError(), "");
  // The form is a local and dies before blank_, which lives until the fixture goes, so the link
  // between them is cut first.
  form.ShowBlank(nullptr);
}

TEST_F(ChecksTest, AnOrderThatAlreadyCostMoneyCannotBeDialledAgain) {
  Authorize();
  blank_.SetDestCode("495");
  blank_.SetDestPhones("1112233");
  blank_.SetLocPhones("3334455");
  PriceAllBut("");
  // A sum of 100, one hundredth of a unit, is enough to block the order, and the refusal carries
  // no message. The sum stays as it is below; attaching an outgoing A call is what turns the
  // answer round.
  blank_.SetASum(100);
  EXPECT_FALSE(blank_.CanExecute());
  EXPECT_EQ(blank_.LastError(), "");
  host_.Attach('A', Dialled(kCallA, kChannelA, "3334455"));
  EXPECT_TRUE(blank_.CanExecute());
}

// ---- Settlement look-up ----------------------------------------------------------------------

TEST_F(ChecksTest, ServiceNumbersOfTheSettlementStandInForTheCalledPhone) {
  // No called phone is set in this test. CanExecute runs the pending look-up by itself, and the
  // service numbers it brings satisfy the rule that would otherwise report a missing called phone.
  Authorize();
  blank_.SetDestCode("495");
  blank_.SetLocPhones("3334455");
  AnswerSettlement("0011", "0022,0033", 77);
  PriceAllBut("");
  EXPECT_TRUE(blank_.CanExecute()) << blank_.LastError();
  EXPECT_FALSE(blank_.LookupPending());
  EXPECT_EQ(SavedValue(blank_, "30"), "77") << "the settlement's value is kept";
  EXPECT_EQ(blank_.ServicePhones().vrm, "0011");
  EXPECT_EQ(blank_.ServicePhones().spr, "0022,0033");
  // With no phone typed the full number is just prefix and code, 8 + 495, and the same text is
  // sent as the key of the look-up.
  EXPECT_EQ(blank_.GetBNumber(), "8495");
  const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_SETTLEMENTS);
  ASSERT_EQ(sent.size(), 1u);
  BlockView request(const_cast<uint8_t*>(sent[0].data()), static_cast<uint32_t>(sent[0].size()));
  EXPECT_EQ(request.fixedText(48, 16), "8495");
}

// The first check finds no code, sends nothing and still clears the pending mark. Entering a code
// later does not set the mark again, so the service numbers stay empty and the called phone is
// reported as missing.
TEST_F(ChecksTest, TheLookUpIsUsedUpEvenBeforeACodeIsEntered) {
  Authorize();
  AnswerSettlement("0011", "", 77);
  EXPECT_FALSE(blank_.CanExecute());
  EXPECT_FALSE(blank_.LookupPending());
  blank_.SetDestCode("495");
  EXPECT_FALSE(blank_.CanExecute());
  EXPECT_EQ(blank_.LastError(), "Не введен телефон вызываемого абонента!");
  EXPECT_EQ(host_.RequestCount(PT_REQ_SETTLEMENTS), 0u);
}

TEST_F(ChecksTest, AFailedLookUpLeavesTheServiceNumbersEmpty) {
  // Fills all four service numbers beforehand, so the empty texts below prove that a refused
  // request wipes old values instead of leaving those of another settlement.
  blank_.SetServicePhones({"1", "2", "3", "4"});
  blank_.SetDestCode("495");
  host_.RefuseRequest(PT_REQ_SETTLEMENTS, 1, 0);
  blank_.LookupSettlement();
  EXPECT_EQ(blank_.ServicePhones().vrm, "");
  EXPECT_EQ(blank_.ServicePhones().nach, "");
  EXPECT_EQ(SavedValue(blank_, "30"), "0");
}

// ---- Attach and dial -------------------------------------------------------------------------

TEST_F(ChecksTest, AttachAndDialFollowTheMoneyAndTheTalkOfEachSide) {
  // A sum on the call's own side blocks both attaching and dialling, while the other side's sum
  // does not matter. A talk that has begun blocks dialling but still lets a call be attached. A
  // letter other than A or B cannot be attached, although CanDialCall accepts it.
  struct Case {
    char letter;
    int64_t aSum, bSum;
    int32_t talk;
    bool attach, dial;
  };
  for (const Case& c :
       {Case{'A', 0, 0, 0, true, true}, Case{'A', 5, 0, 0, false, false}, Case{'A', 0, 5, 0, true, true},
        Case{'A', 0, 0, 3, true, false}, Case{'B', 0, 5, 0, false, false}, Case{'B', 5, 0, 0, true, true},
        Case{'B', 0, 0, 3, true, false}, Case{'C', 0, 0, 0, false, true}}) {
    blank_.SetASum(c.aSum);
    blank_.SetBSum(c.bSum);
    blank_.SetTalkDuration(c.talk);
    EXPECT_EQ(blank_.CanAttachCall(c.letter), c.attach) << c.letter << c.aSum << c.bSum << c.talk;
    EXPECT_EQ(blank_.CanDialCall(c.letter), c.dial) << c.letter << c.aSum << c.bSum << c.talk;
  }
  // Money and talk are both zero at this point, so the refusal can come only from the B call that
  // is already attached.
  host_.Attach('B', Dialled(kCallB, kChannelB, "1112233"));
  blank_.SetBSum(0);
  EXPECT_FALSE(blank_.CanAttachCall('B'));
}

// ---- Opening ---------------------------------------------------------------------------------

TEST_F(ChecksTest, ANewBlankNotesItsCreatorAndGoesInService) {
  // The argument false stands for a newly created blank: it writes the "Создан" entry and asks for
  // currencies and input zones, but sends no authorisation. With true the blank is taken over, and
  // the entry says "Взят".
  blank_.AfterOpen(false);
  EXPECT_EQ(HistoryTexts(), std::vector<std::string>{"Создан оператором 21"});
  EXPECT_EQ(blank_.GetStatus(), bsInService);
  EXPECT_EQ(host_.RequestCount(PT_REQ_CURRENCIES), 1u);
  EXPECT_EQ(host_.RequestCount(PT_REQ_INPUT_ZONES), 1u);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_AUTHORIZE), 0u);
}

TEST_F(ChecksTest, ATakenBlankReadsTheAccountOfItsLocalNumberAndAuthorisesIt) {
  // Key 12 of the saved text holds the local phones. The account is looked up by the first of
  // them, so the request carries 3334455 and not the whole list.
  blank_.LoadFromText("12=3334455,4445566\r\n");
  host_.AnswerRequest(PT_REQ_TAR_SELECT_ACCOUNT);
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  blank_.AfterOpen(true);
  EXPECT_EQ(HistoryTexts(), std::vector<std::string>{"Взят оператором 21"});
  const std::vector<std::vector<uint8_t>> selected = host_.Requests(PT_REQ_TAR_SELECT_ACCOUNT);
  ASSERT_EQ(selected.size(), 1u);
  BlockView request(const_cast<uint8_t*>(selected[0].data()), static_cast<uint32_t>(selected[0].size()));
  EXPECT_EQ(request.fixedText(64, 32), "3334455");
  EXPECT_EQ(blank_.GetAuthState(), 1);
  EXPECT_EQ(blank_.GetStatus(), bsInService);
}

// The refusal code 40 is turned into the host's error text, which has to appear both in the
// blank's info text and as a shown message.
TEST_F(ChecksTest, ARefusedAuthorisationOfATakenBlankIsShown) {
  host_.RefuseRequest(PT_REQ_TAR_AUTHORIZE, 1, 40);
  host_.SetErrorText(40, "Нет такой карты");
  blank_.AfterOpen(true);
  EXPECT_EQ(blank_.GetInfoText(), "Нет такой карты");
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Нет такой карты"});
}

// An attached A call takes precedence over the look-up by local number: the call is handed to the
// session as side A, and no account selection is sent.
TEST_F(ChecksTest, ATakenBlankWithAnACallHandsItToTheSessionAgain) {
  host_.Attach('A', Dialled(kCallA, kChannelA, "3334455"));
  host_.Host().ServeEmpty(hmAttachCallAs);
  blank_.AfterOpen(true);
  const std::vector<TestHost::Message> attached = host_.Host().MessagesWith(hmAttachCallAs);
  ASSERT_EQ(attached.size(), 1u);
  ExpectAttachedAs(attached[0], kSession, 'A', kCallA);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SELECT_ACCOUNT), 0u);
}

// With a zero host handle AfterOpen does nothing at all: no history entry is written and no
// request leaves the blank.
TEST_F(ChecksTest, ABlankWithoutHostHandleIsNotOpened) {
  tPINCodeMTF view(0, 0, -1, -1);
  view.AfterOpen(false);
  EXPECT_EQ(view.History().Count(), 0);
  EXPECT_EQ(host_.Count(hmRequest), 0u);
}

// ---- Redial and tick -------------------------------------------------------------------------

class RedialTest : public ChecksTest {
protected:
  // The log environment has to be in place before CreateLog, hence the initialiser list. The
  // served messages are those a redial and a forced auto dial send to a call.
  RedialTest() : log_(LogEnvironment{folder_ / "host", PT_MODULE_FILE_NAME}) {
    CreateLog();
    host_.Host().ServeEmpty(hmDropCall);
    host_.Host().ServeEmpty(hmSetDialAddress);
    host_.Host().ServeEmpty(hmSetCallOption);
    host_.Host().ServeEmpty(hmSetCallAutoDial);
    // The first call makes 1112233 a newly added number. Repeating the same list clears that, so
    // the tests start without a redial waiting.
    blank_.SetDestPhones("1112233");
    blank_.SetDestPhones("1112233"); // nothing newly added
    host_.Attach('B', Dialled(kCallB, kChannelB, "1112233"));
  }
  // The log is freed here, before the members go: first the log environment, then the folder the
  // log was written to.
  ~RedialTest() override { FreeLog(); }

  // Joins every file below the log folder, converted from the ANSI code page. The directory
  // iterator throws if the folder does not exist, so something must have been logged before this
  // is called.
  std::string LogText() const {
    std::string text;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder_ / "Logs"))
      if (file.is_regular_file())
        text += FromAnsi(ReadFileBytes(file.path().string()));
    return text;
  }

  // Declared before log_, whose path is built from it; swapping the two would use the folder
  // before it is constructed.
  TempFolder folder_;
  ScopedLogEnvironment log_;
};

TEST_F(RedialTest, AnAddedCalledNumberIsDialledAndAForcedAutoDialEndsWithoutAChannel) {
  // Of the two numbers only 5556677 is new against the earlier list, so it alone is dialled.
  // CheckTalkLimit drops the B call, sets the new address and an option on it, and empties the
  // list of new numbers.
  blank_.SetDestPhones("1112233,5556677");
  EXPECT_TRUE(blank_.CheckTalkLimit());
  EXPECT_EQ(blank_.NewDestPhones(), "");
  EXPECT_EQ(host_.Count(hmDropCall), 1u);
  const std::vector<TestHost::Message> set = host_.Host().MessagesWith(hmSetDialAddress);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].handle, kCallB);
  std::vector<uint8_t> bytes = set[0].sent;
  BlockView view(bytes.data(), static_cast<uint32_t>(bytes.size()));
  EXPECT_EQ(tDialAddress::FromBytes(view.bytes(10, tDialAddress::kSize)).DisplayText(), "5556677");
  EXPECT_EQ(host_.Count(hmSetCallOption), 1u);

  blank_.Tick(); // the call still has its channel
  EXPECT_EQ(host_.Count(hmSetCallAutoDial), 0u);
  // A channel of -1 means that the call has lost its channel. The first tick that sees this sends
  // the auto dial message for the redialled call, and the next tick must not repeat it.
  host_.Call('B').channel = -1;
  blank_.Tick();
  blank_.Tick(); // once only
  const std::vector<TestHost::Message> autoDial = host_.Host().MessagesWith(hmSetCallAutoDial);
  ASSERT_EQ(autoDial.size(), 1u);
  EXPECT_EQ(autoDial[0].handle, kCallB);
  std::vector<uint8_t> value = autoDial[0].sent;
  EXPECT_EQ(BlockView(value.data(), static_cast<uint32_t>(value.size())).i32(9), 0);
  EXPECT_NE(LogText().find("Forced AutoDial B"), std::string::npos);
  EXPECT_EQ(LogText().find("Forced AutoDial A"), std::string::npos);
}

TEST_F(RedialTest, AnAddedLocalNumberIsDialledOnSideA) {
  // This call has no channel from the start, so a single tick is enough for the forced auto dial.
  // The B call attached by the fixture must stay untouched, which the one drop for kCallA
  // confirms.
  host_.Attach('A', {kCallA, -1, "3334455", false, DialAddressOf("3334455")});
  blank_.SetLocPhones("3334455");
  blank_.SetLocPhones("3334455,2223344");
  blank_.CheckTalkLimit();
  EXPECT_EQ(blank_.NewLocPhones(), "");
  const std::vector<TestHost::Message> dropped = host_.Host().MessagesWith(hmDropCall);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].handle, kCallA);
  blank_.Tick();
  EXPECT_NE(LogText().find("Forced AutoDial A"), std::string::npos);
}

TEST_F(RedialTest, NoRedialAfterTheTalkBeganOrForANumberNotInTheList) {
  blank_.SetDestPhones("1112233,5556677");
  // During a talk the check leaves the added number waiting instead of discarding it. Once the
  // duration is back at zero, the next check redials, even though a code was entered in between,
  // so there is one drop in all.
  blank_.SetTalkDuration(4);
  blank_.CheckTalkLimit();
  EXPECT_EQ(blank_.NewDestPhones(), "5556677");
  blank_.SetTalkDuration(0);
  blank_.SetDestCode("495"); // the list still shows the number as typed
  blank_.CheckTalkLimit();
  EXPECT_EQ(host_.Count(hmDropCall), 1u);
  host_.Call('B').channel = -1;
  blank_.Tick();
  EXPECT_EQ(host_.Count(hmSetCallAutoDial), 1u);
}

// Without a B call the new number is still taken off the waiting list, so attaching a call later
// does not find it there.
TEST_F(RedialTest, WithoutACallTheAddedNumberIsTakenButNothingIsSentToACall) {
  host_.Detach('B');
  blank_.SetDestPhones("1112233,5556677");
  EXPECT_TRUE(blank_.CheckTalkLimit());
  EXPECT_EQ(blank_.NewDestPhones(), "");
  EXPECT_EQ(host_.Count(hmDropCall), 0u);
  EXPECT_EQ(host_.Count(hmSetDialAddress), 0u);
}

TEST_F(ChecksTest, TickRefreshesTheCostLineOfATalkingConnection) {
  FakeForm form;
  form.ShowBlank(&blank_);
  blank_.Tick();
  EXPECT_EQ(form.costUpdates, 0);
  // The form's cost line is refreshed only once the connection is in state 1; the tick before this
  // one must leave the counter at zero.
  host_.SetConnection(kConnection, 1);
  blank_.Tick();
  EXPECT_EQ(form.costUpdates, 1);
  form.ShowBlank(nullptr);
}

TEST_F(ChecksTest, TickUpdatesARunningServiceOnTheFirstSecondOfEachTariffStep) {
  host_.ServeTariff(); // steps of 60 seconds
  Authorize();
  blank_.SetDestPhones("1112233");
  host_.Attach('B', Dialled(kCallB, kChannelB, "1112233"));
  ASSERT_TRUE(blank_.TariffBSide()) << blank_.LastError();
  FakeForm form;
  form.ShowBlank(&blank_);
  // TariffBSide sends a service update of its own, so the ticks are measured against this count
  // and not against zero.
  const size_t updates = host_.RequestCount(PT_REQ_TAR_SERVICE_UPDATE);
  // An update is due when the duration leaves a remainder of 1 on the 60-second step. 0 and 60
  // leave 0, 62 leaves 2, and 121 = 2 * 60 + 1 leaves 1, so just the last tick sends one.
  for (const int32_t talk : {0, 60, 62, 121}) {
    blank_.SetTalkDuration(talk);
    blank_.Tick();
  }
  const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_TAR_SERVICE_UPDATE);
  ASSERT_EQ(sent.size(), updates + 1);
  BlockView update(const_cast<uint8_t*>(sent.back().data()), static_cast<uint32_t>(sent.back().size()));
  EXPECT_EQ(update.i32(52), 121);
  EXPECT_EQ(form.costUpdates, 1);
  form.ShowBlank(nullptr);
}

// ---- Description of a saved blank ------------------------------------------------------------

struct DescribeCase {
  const char* name;
  const char* state;
  const char* categories;
  const char* description;
};

class DescribeCommandTest : public ChecksTest, public ::testing::WithParamInterface<DescribeCase> {};

TEST_P(DescribeCommandTest, TheHostsCommandAnswersTheLine) {
  // The category list is shared by the whole process, so it is set for the row here and cleared at
  // the end; otherwise the next test would inherit it.
  CategoryList().SetCommaText(GetParam().categories);
  const std::string state = ToAnsi(GetParam().state);
  // The saved text follows the fixed part of the message. Its length goes to 1038 and its start to
  // 1042, and the command writes the description into the 1024 bytes at offset 9.
  Block block(static_cast<uint32_t>(PT_MIN_pmDescribeSavedBlank + state.size()));
  block.view().setI32(1038, static_cast<int32_t>(state.size()));
  block.view().setI32(1042, PT_MIN_pmDescribeSavedBlank);
  block.view().copyIn(PT_MIN_pmDescribeSavedBlank,
                      std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
  int32_t rc = -1;
  EXPECT_EQ(PT_ProcessMessage(0, pmDescribeSavedBlank, block.data(), &rc), 1);
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(block.view().fixedText(9, 1024), GetParam().description);
  CategoryList().Clear();
}

// With 99.-1=5 the line shows key 18 and the dialled number of key 19 without 8 and 495; otherwise
// it shows key 12 and the first phone of key 7. Key 4 counts from zero in the category list: in
// ",Срочная" 1 picks the second entry and 2 lies outside. A category found there replaces the
// service of key 61.
INSTANTIATE_TEST_SUITE_P(
    Lines, DescribeCommandTest,
    ::testing::Values(
        DescribeCase{
            "ArchivedWithoutCodeAndPrefix",
            "99.-1=5\r\n5=Москва\r\n6=495\r\n7=1234567\r\n12=3334455\r\n18=999\r\n19=84957654321\r\n", "",
            "999      -> Москва (7654321)             |Внеш.ДРВ"},
        DescribeCase{
            "InServiceWithTopService",
            "5=Москва\r\n6=495\r\n7=1234567,2345678\r\n12=3334455\r\n19=84957654321\r\n61=Срочный\r\n", "",
            "3334455  -> Москва (1234567)             |Внеш.ДРВ-Срочный"},
        DescribeCase{"CategoryBeforeTopService", "4=1\r\n5=Тула\r\n7=222\r\n12=111\r\n61=Срочный\r\n",
                     ",Срочная", "111      -> Тула (222)                   |Внеш.ДРВ-Срочная"},
        DescribeCase{"CategoryOutsideTheList", "4=2\r\n5=Тула\r\n7=222\r\n12=111\r\n", ",Срочная",
                     "111      -> Тула (222)                   |Внеш.ДРВ"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pt::test
