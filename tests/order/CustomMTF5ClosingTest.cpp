// Closing an order: archive, annul, postpone, execute and duplicate, with the sums they settle,
// the status and history they leave and what they refuse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/Registration.h"
#include "order/DorvanMTF.h"
#include "order/OrderFixture.h"
#include "rtl/Codec.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

using namespace scene;

// Session and host handle given to the copy. Checks of locks and attached calls tell source and
// copy apart by session, so kCopySession has to differ from kSession.
constexpr uint32_t kCopySession = 0x5E56;
constexpr uint32_t kCopyHostHandle = 0x5102;

// The execute validation of the order itself is not what these tests look at.
class ExecutableBlank : public tDorvanMTF {
public:
  using tDorvanMTF::tDorvanMTF;
  // Only this check is bypassed. Execute still authorises and asks the tariff for money, which the
  // Execute tests below rely on.
  bool CanExecute() override { return true; }
};

// Builds a dialled call (the fourth field, false, would be true for an incoming one) and derives
// the dial address from the same number, so the two cannot disagree. The talk state is set
// afterwards because the initialiser stops before it.
FakeCall TalkingCall(uint32_t handle, int32_t channel, const char* number) {
  FakeCall call{handle, channel, number, false, DialAddressOf(number)};
  call.talkState = 2;
  return call;
}

// Collects the texts in history order. An index whose entry cannot be read is skipped, so the
// result may be shorter than Count().
std::vector<std::string> HistoryTexts(const tRMTBlank& blank) {
  std::vector<std::string> texts;
  tBlankHistory::Entry entry;
  for (int i = 0; i < blank.History().Count(); ++i)
    if (blank.History().GetEntry(i, entry))
      texts.push_back(entry.text);
  return texts;
}

// Gives each test an order in service with one called and one local number, a served tariff and a
// fake form in the global registration. Tests drive blank_ directly and then read the messages and
// requests that host_ recorded.
class ClosingTest : public OrderTest {
protected:
  // The exchange runs in the initialiser of the first member, so the fake form is already
  // registered while blank_ is being constructed. The replaced form is kept for the destructor.
  ClosingTest() : previousForm_(std::exchange(PTRegistration().Form, std::make_unique<FakeForm>())) {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
    blank_.SetDestCode("495");
    blank_.SetDestPhones("1234567");
    blank_.SetLocPhones("2345678");
    blank_.SetStatus(bsInService);
  }
  // The form is emptied first, while the registered form is still the fake one and blank_ still
  // exists. Only then is the old form put back, which destroys the fake.
  ~ClosingTest() override {
    Form().ShowBlank(nullptr);
    PTRegistration().Form = std::move(previousForm_);
  }

  // The unchecked cast holds only between the constructor's exchange and the destructor's restore.
  FakeForm& Form() { return static_cast<FakeForm&>(*PTRegistration().Form); }
  // The numbers match the order: A calls from the local phone 2345678, and B is 8, then code 495,
  // then 1234567.
  void AttachBoth() {
    host_.Attach('A', TalkingCall(kCallA, kChannelA, "2345678"));
    host_.Attach('B', TalkingCall(kCallB, kChannelB, "84951234567"));
  }
  // Both sides charged for a talk of the given length.
  void Talk(int32_t seconds) {
    // The calls must be attached before the tariffs start. The length is set after TalkCheck and
    // just before UpdateTariffs, so exactly the given seconds are charged. A failed ASSERT leaves
    // only this helper, not the calling test.
    AttachBoth();
    ASSERT_TRUE(blank_.StartBTariff());
    ASSERT_TRUE(blank_.StartATariff());
    blank_.TalkCheck();
    blank_.SetTalkDuration(seconds);
    blank_.UpdateTariffs();
  }
  // Returns one handle per message with repeats kept, so comparing the result with a vector checks
  // the number of messages and their order as well as their targets.
  std::vector<uint32_t> Handles(uint32_t code) {
    std::vector<uint32_t> handles;
    for (const TestHost::Message& message : host_.Host().MessagesWith(code))
      handles.push_back(message.handle);
    return handles;
  }
  // The host answers hmDuplicateBlank with a copy made from this blank's saved state.
  void HostMakesCopies() {
    // The handler runs inside Duplicate, at the moment the host is asked. The copy is therefore
    // built from the state the source has then, not from the state it had when this helper was
    // called.
    host_.Host().Serve(hmDuplicateBlank, [this](uint32_t, BlockView* block) {
      const std::string state = ToAnsi(blank_.SaveToText());
      tBlankInterface* copy = ObjectManager()->CreateBlank(
          kCopyHostHandle, kCopySession, kKeyHigh, kKeyLow + 1,
          reinterpret_cast<const uint8_t*>(state.data()), static_cast<int32_t>(state.size()));
      // The answer carries the identity of the new blank, or 0 when none could be created.
      block->setU32(9, copy ? copy->Identity() : 0);
      // Taken after CreateBlank, so messages sent while the copy was being opened lie below this
      // index and a test can leave them out.
      messagesBeforeCopyReturned_ = host_.Host().Messages().size();
      return true;
    });
  }

  // Has to stay declared before blank_, because its initialiser is what installs the fake form.
  std::unique_ptr<BlankForm> previousForm_;
  // Stays 0 until the handler of HostMakesCopies has run.
  size_t messagesBeforeCopyReturned_ = 0;
  // Declared last, so it is constructed after the form is installed and destroyed before the other
  // members of this class.
  ExecutableBlank blank_{kHostHandle, kSession, kKeyHigh, kKeyLow, ""};
};

// ---- Archive ---------------------------------------------------------------------------------

TEST_F(ClosingTest, ArchiveSettlesBothSidesAndFixesTheTotal) {
  // The tariff charges 100 a second on each side, so 60 seconds give 6000 for A, 6000 for B and
  // 12000 as the total.
  Talk(60);
  host_.SetConnection(kConnection, 2);
  ASSERT_TRUE(blank_.Archive(0));
  EXPECT_EQ(blank_.GetASum(), 60 * 100);
  EXPECT_EQ(blank_.GetBSum(), 60 * 100);
  EXPECT_EQ(blank_.GetTotalSum(), 120 * 100);
  EXPECT_EQ(blank_.GetStatus(), bsArchived);
  // An order that was talked on is dated by the start of its talk. Compare the annulled order
  // without a talk, which is dated by the current time.
  EXPECT_EQ(blank_.GetExecTime(), blank_.GetTalkStart());
  EXPECT_THAT(HistoryTexts(blank_), ::testing::Contains("Архивирован"));
  EXPECT_EQ(host_.Count(hmArchiveBlank), 1u);
  // The connection still talked: it is broken and both calls are released.
  EXPECT_EQ(host_.Count(hmBreakConnection), 1u);
  EXPECT_EQ(Handles(hmReleaseCall), (std::vector<uint32_t>{kCallA, kCallB}));
  // Both sides' services were closed and freed: closing them again asks nothing.
  const size_t closes = host_.RequestCount(PT_REQ_TAR_SERVICE_CLOSE);
  blank_.CloseATariff(5, "", false);
  blank_.CloseBTariff(5, "", false);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_CLOSE), closes);
}

// Archive(1) is the form used when a copy is to take over the A call. The connection is set up as
// in the test above, yet only B is released, so the caller stays on the line.
TEST_F(ClosingTest, ArchiveForADuplicateKeepsTheACall) {
  Talk(60);
  host_.SetConnection(kConnection, 2);
  ASSERT_TRUE(blank_.Archive(1));
  EXPECT_EQ(Handles(hmReleaseCall), std::vector<uint32_t>{kCallB});
}

// Talk attached both calls, but no connection was set. Attached calls alone are not enough for
// Archive to release them.
TEST_F(ClosingTest, ArchiveWithoutAConnectionReleasesNoCall) {
  Talk(60);
  ASSERT_TRUE(blank_.Archive(0));
  EXPECT_EQ(host_.Count(hmReleaseCall), 0u);
  EXPECT_EQ(host_.Count(hmBreakConnection), 0u);
}

TEST_F(ClosingTest, ArchiveIsRefusedWhenSideBCannotBeCharged) {
  // No talk ran before, so the refused request comes from Archive itself. It has to give up before
  // changing the status or telling the host.
  host_.RefuseRequest(PT_REQ_TAR_SERVICE_CREATE, 2, 5);
  EXPECT_FALSE(blank_.Archive(0));
  EXPECT_EQ(blank_.GetStatus(), bsInService);
  EXPECT_EQ(host_.Count(hmArchiveBlank), 0u);
}

// ---- Annul -----------------------------------------------------------------------------------

struct AnnulRule {
  // Becomes the suffix of the test name, so it must be unique and consist of letters and digits.
  const char* name;
  int32_t talk;
  // Either sum alone is enough for a refusal, even a sum of 1 on side A.
  int64_t aSum;
  int64_t bSum;
  // Notes are demanded only when the account offers some. Without an offer, an order with no notes
  // may be annulled.
  bool notesOffered;
  bool notesChosen;
  int64_t servicePrice;  // of a selected service; 0: none selected
  const char* lastError; // left by earlier work
  bool allowed;
  const char* message; // the check's answer: its refusal, else the last error
};

// Adds the parameter to the closing fixture, so each rule runs against a new order and a new form.
class AnnulRuleTest : public ClosingTest, public ::testing::WithParamInterface<AnnulRule> {};

// Asks CheckAnnul first and Annul second on the same order: both must reach the same verdict, and
// a refusal must leave the order in service with its reason shown.
TEST_P(AnnulRuleTest, ARefusedOrderStaysAndTheFormShowsWhy) {
  const AnnulRule& c = GetParam();
  std::vector<FakeService> allowed;
  if (c.notesOffered)
    allowed.push_back({1000, "Отметка", ""});
  if (c.servicePrice != 0)
    allowed.push_back({20, "Срочный", "!7"});
  // Served before the authorisation and before the choices below, since notes and services are
  // chosen from what the account is allowed.
  host_.ServeServiceList(allowed);
  ASSERT_TRUE(blank_.UpdateAuthorization(true));
  if (c.notesChosen)
    blank_.SetServNotes("Отметка");
  if (c.servicePrice != 0) {
    blank_.SetServices("Срочный");
    // Writes the price into the cost field of the answer. With both sums at 0, this price is the
    // only thing that can make the order count as having a sum.
    host_.AnswerRequest(PT_REQ_TAR_COST, 0, [&c](BlockView& record) { record.setI64(1198, c.servicePrice); });
  }
  blank_.SetTalkDuration(c.talk);
  blank_.SetASum(c.aSum);
  blank_.SetBSum(c.bSum);
  // Set last, so that no earlier step replaces it. CheckAnnul hands it back when nothing refuses,
  // as the case with "ждет" shows.
  blank_.SetLastError(c.lastError);

  std::string message;
  EXPECT_EQ(blank_.CheckAnnul(message), c.allowed);
  EXPECT_EQ(message, c.message);
  Form().ShowBlank(&blank_);
  EXPECT_EQ(blank_.Annul(0), c.allowed);
  if (c.servicePrice != 0) {
    // CheckAnnul and Annul both need the price, but a single request is expected because the
    // second one gets the remembered answer.
    const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_TAR_COST);
    ASSERT_EQ(sent.size(), 1u) << "the service is priced once";
    // The view takes a mutable pointer; the recorded request is only read through it. The service
    // names start at offset 125.
    BlockView record(const_cast<uint8_t*>(sent[0].data()), static_cast<uint32_t>(sent[0].size()));
    EXPECT_EQ(record.fixedText(125, 1024), "Срочный");
  }
  // An allowed order ends here. Everything below applies to refusals only.
  if (c.allowed) {
    EXPECT_EQ(blank_.GetStatus(), bsAnnulled);
    EXPECT_EQ(host_.Count(hmAnnulBlank), 1u);
    return;
  }
  EXPECT_EQ(blank_.GetStatus(), bsInService);
  EXPECT_EQ(blank_.LastError(), c.message);
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{c.message});
  EXPECT_EQ(Form().blank, &blank_) << "the blank is shown again";
  EXPECT_EQ(host_.Count(hmAnnulBlank), 0u);
}

// Each refusing case breaks one rule and leaves the others satisfied, so its message names that
// rule. Talks of 10 seconds and of 1 second are both refused, which puts the limit at zero.
INSTANTIATE_TEST_SUITE_P(Rules, AnnulRuleTest,
                         ::testing::Values(AnnulRule{"WithATalk", 10, 0, 0, false, false, 0, "", false,
                                                     "Нельзя аннулировать бланки с разговором!"},
                                           AnnulRule{"WithOneSecondOfTalk", 1, 0, 0, false, false, 0, "",
                                                     false, "Нельзя аннулировать бланки с разговором!"},
                                           AnnulRule{"WithASum", 0, 0, 500, false, false, 0, "", false,
                                                     "Нельзя аннулировать бланки с суммой!"},
                                           AnnulRule{"WithASideASum", 0, 1, 0, false, false, 0, "", false,
                                                     "Нельзя аннулировать бланки с суммой!"},
                                           AnnulRule{"WithAPricedService", 0, 0, 0, false, false, 5000, "",
                                                     false, "Нельзя аннулировать бланки с суммой!"},
                                           AnnulRule{"WithoutNotes", 0, 0, 0, true, false, 0, "", false,
                                                     "Нельзя аннулировать бланки без отметок!"},
                                           AnnulRule{"WithNotesChosen", 0, 0, 0, true, true, 0, "", true, ""},
                                           AnnulRule{"NothingInTheWay", 0, 0, 0, false, false, 0, "ждет",
                                                     true, "ждет"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClosingTest, AnnulOfAnOrderWithoutTalk) {
  // Without a talk start the execution time cannot come from the talk, so Annul has to fall back
  // to the current time.
  blank_.SetTalkStart(0);
  ASSERT_TRUE(blank_.Annul(0));
  EXPECT_EQ(blank_.GetStatus(), bsAnnulled);
  EXPECT_EQ(blank_.GetTotalSum(), 0);
  EXPECT_EQ(blank_.GetExecTime(), TestNow());
  EXPECT_THAT(HistoryTexts(blank_), ::testing::Contains("Аннулирован"));
  EXPECT_EQ(host_.Count(hmAnnulBlank), 1u);
}

// ---- Postpone --------------------------------------------------------------------------------

TEST_F(ClosingTest, PostponeIsRefusedForAnOrderWithASum) {
  // Leaves both a talk and a sum, 3000 a side. The message about the sum shows that the sum is
  // checked before the talk.
  Talk(30);
  Form().ShowBlank(&blank_);
  EXPECT_FALSE(blank_.Postpone());
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Нельзя ставить в очередь бланки с суммой!"});
  EXPECT_EQ(blank_.GetStatus(), bsInService);
  EXPECT_EQ(host_.Count(hmPostponeBlank), 0u);
}

TEST_F(ClosingTest, PostponeQueuesTheOrderAndBindsAnAuthorisedAccount) {
  ASSERT_TRUE(blank_.UpdateAuthorization(false));
  // Cleared after the authorisation, so the bound account found below can only be the work of
  // Postpone.
  blank_.SetAccountBound(false);
  ASSERT_TRUE(blank_.Postpone());
  EXPECT_EQ(blank_.GetStatus(), bsPostponed);
  EXPECT_TRUE(blank_.GetAccountBound());
  EXPECT_THAT(HistoryTexts(blank_), ::testing::Contains("Отложен"));
  EXPECT_EQ(host_.Count(hmPostponeBlank), 1u);
}

// ---- Execute ---------------------------------------------------------------------------------

TEST_F(ClosingTest, ExecuteAuthorisesActivelyAndTellsTheHost) {
  // No authorisation comes first: Execute obtains its own and binds the account. The binding stays
  // even though the state drops back to view-only.
  EXPECT_TRUE(blank_.Execute());
  EXPECT_EQ(host_.Count(hmExecuteBlank), 1u);
  EXPECT_TRUE(blank_.GetAccountBound());
  // Without a connection the account goes back to viewing until a call comes.
  EXPECT_EQ(blank_.GetAuthState(), kAuthViewOnly);
}

TEST_F(ClosingTest, ExecutingWithoutMoneyAndAnACallRunsNothing) {
  // The tariff allows no talk at all. With an A call waiting this stops Execute before the host is
  // told; the next test has no call and goes ahead with the same warning.
  host_.Tariff().maxSeconds = 0;
  host_.Attach('A', TalkingCall(kCallA, kChannelA, "2345678"));
  EXPECT_FALSE(blank_.Execute());
  EXPECT_EQ(host_.Count(hmExecuteBlank), 0u);
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Недостаточно денег для разговора."});
}

TEST_F(ClosingTest, ExecutingWithoutMoneyOrACallWarnsAndRuns) {
  host_.Tariff().maxSeconds = 0;
  EXPECT_TRUE(blank_.Execute());
  EXPECT_EQ(host_.Count(hmExecuteBlank), 1u);
  // Guards front(), which must not be called on an empty list. Only the first message is compared.
  ASSERT_FALSE(host_.ShownMessages().empty());
  EXPECT_EQ(host_.ShownMessages().front(), "Недостаточно денег для разговора.");
}

TEST_F(ClosingTest, ExecuteRefusedByTheTariffShowsItsReason) {
  // The refusal code 0x03000010 holds 0x10 in its low bits, and that is the number the error text
  // is filed under. The order ends with no authorisation, not even a view-only one.
  host_.RefuseRequest(PT_REQ_TAR_AUTHORIZE, 2, 0x03000010);
  host_.SetErrorText(0x10, "Счет заблокирован");
  EXPECT_FALSE(blank_.Execute());
  EXPECT_EQ(host_.Count(hmExecuteBlank), 0u);
  EXPECT_EQ(blank_.GetAuthState(), kAuthNone);
}

// ---- Duplicate -------------------------------------------------------------------------------

TEST_F(ClosingTest, ADuplicateKeepsServicesAndPartiesButStartsAfresh) {
  // The source gets a non-default value in each field checked later, so that a field carried over
  // can be told from one that was reset. The handler must be in place before Duplicate asks for
  // the copy.
  HostMakesCopies();
  blank_.SetDestName("Иванов");
  blank_.SetServices("Срочный");
  blank_.SetServNotes("Отметка");
  blank_.SetTalkANumber("2345678");
  // Times are counted in days, so 1.0 / 24 is one hour. The ordering time below is set a whole day
  // back, and the copy must replace it with the present.
  blank_.SetTalkStart(TestNow() - 1.0 / 24);
  blank_.SetTalkDuration(45);
  blank_.SetASum(300);
  blank_.SetBSum(700);
  blank_.SetTotalSum(1000);
  blank_.SetAccountBound(true);
  blank_.SetProcTime(TestNow() - 1);

  // The cast also yields null when the copy is of another type, so the next check covers both a
  // missing and a wrong copy.
  auto* copy = dynamic_cast<tCustomMTF5*>(blank_.Duplicate(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDestPhones(), "1234567");
  EXPECT_EQ(copy->GetDestName(), "Иванов");
  EXPECT_EQ(copy->GetLocPhones(), "2345678");
  EXPECT_EQ(copy->GetServices(), "Срочный");
  EXPECT_EQ(copy->GetServNotes(), "");
  EXPECT_EQ(copy->GetTalkANumber(), "");
  EXPECT_EQ(copy->GetTalkStart(), 0);
  EXPECT_EQ(copy->GetTalkDuration(), 0);
  EXPECT_EQ(copy->GetASum() + copy->GetBSum() + copy->GetTotalSum(), 0);
  EXPECT_FALSE(copy->GetAccountBound());
  EXPECT_EQ(copy->GetProcTime(), TestNow());
  EXPECT_EQ(Form().blank, copy) << "the copy is shown";
  EXPECT_EQ(blank_.GetStatus(), bsInService) << "kind 0 keeps the source";
  // Each session was locked and unlocked once.
  EXPECT_EQ(Handles(hmLockSession), (std::vector<uint32_t>{kSession, kCopySession}));
  // The locks nest: the source is locked first and unlocked last, so it stays locked for the whole
  // time the copy is.
  EXPECT_EQ(Handles(hmUnlockSession), (std::vector<uint32_t>{kCopySession, kSession}));
}

// Kind 1 archives the source but must spare its A call, which leaves the source session and is
// attached to the session of the copy.
TEST_F(ClosingTest, ADuplicateThatArchivesTakesTheTalkingACallAlong) {
  HostMakesCopies();
  host_.Attach('A', TalkingCall(kCallA, kChannelA, "2345678"));
  auto* copy = blank_.Duplicate(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(blank_.GetStatus(), bsArchived);
  // Only what the duplicate did once it had the copy counts: opening the copy has its own rules.
  std::vector<TestHost::Message> attached;
  // Starts at the count noted when the copy was returned, which skips any attach message from
  // opening it.
  for (size_t i = messagesBeforeCopyReturned_; i < host_.Host().Messages().size(); ++i)
    if (host_.Host().Messages()[i].code == hmAttachCallAs)
      attached.push_back(host_.Host().Messages()[i]);
  ASSERT_EQ(attached.size(), 1u);
  ExpectAttachedAs(attached[0], kCopySession, 'A', kCallA);
  EXPECT_EQ(Handles(hmSessionTakeCall), std::vector<uint32_t>{kSession});
}

// Kind 2 would annul the source, so the annul rules are asked before the host. The sum of 500
// stops it without a copy being requested, and the source session is still unlocked on this early
// way out.
TEST_F(ClosingTest, ADuplicateThatWouldAnnulIsRefusedByTheAnnulRules) {
  HostMakesCopies();
  blank_.SetBSum(500);
  EXPECT_EQ(blank_.Duplicate(2), nullptr);
  EXPECT_EQ(host_.Count(hmDuplicateBlank), 0u);
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Нельзя аннулировать бланки с суммой!"});
  EXPECT_EQ(blank_.GetStatus(), bsInService);
  EXPECT_EQ(Handles(hmUnlockSession), std::vector<uint32_t>{kSession});
}

// HostMakesCopies is not called, so the request yields no copy. Duplicate then reports it, returns
// null and leaves the source on the form.
TEST_F(ClosingTest, NoCopyFromTheHostShowsTheSourceAgain) {
  Form().ShowBlank(&blank_);
  EXPECT_EQ(blank_.Duplicate(0), nullptr);
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Не удается создать дубль бланка!"});
  EXPECT_EQ(Form().blank, &blank_);
}

// Walks through the conditions one by one: no authorisation refuses, authorisation without a
// connection allows, connection state 1 refuses and state 2 allows again.
TEST_F(ClosingTest, OnlyAnAuthorisedOrderOutsideAHeldConnectionMayBeDuplicated) {
  EXPECT_FALSE(blank_.CanDuplicate());
  ASSERT_TRUE(blank_.UpdateAuthorization(false));
  EXPECT_TRUE(blank_.CanDuplicate());
  host_.SetConnection(kConnection, 1);
  EXPECT_FALSE(blank_.CanDuplicate());
  host_.SetConnection(kConnection, 2);
  EXPECT_TRUE(blank_.CanDuplicate());
}

} // namespace
} // namespace pt::test
