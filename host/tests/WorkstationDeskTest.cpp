// The workstation's logic without its widgets, against the real module: which call
// actions an order allows at each stage of its calls, the queues as the module describes
// them, an order filed when it is archived, the keys the workstation takes and who may
// sign in at a seat.
#include <gtest/gtest.h>

#include <pt/plugin_api.h>

#include <iostream>
#include <set>

#include "core/AccessNumber.h"
#include "core/CallDesk.h"
#include "core/Database.h"
#include "core/Host.h"
#include "core/Operators.h"
#include "core/OrderDesk.h"
#include "core/Queues.h"
#include "core/Scenario.h"
#include "core/TextLists.h"
#include "desk/QtFormCommands.h"
#include "workstation/WorkstationKeys.h"
#include "SharedQtApplication.h"
#include "TestFolders.h"

namespace pthost {
namespace {

using Actions = std::set<CallAction>;

// Takes every key offered; records nothing else.
class KeenDesk : public HostDesk {
public:
  bool KeyOffered(int32_t key, int32_t) override { return key == 113; }
  void MessageShown(const std::string&) override {}
  void BlankEventRecorded() override {}
};

class WorkstationDeskTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SharedQtApplication::Start(); }
  static void TearDownTestSuite() { SharedQtApplication::Stop(); }

  WorkstationDeskTest()
      : db_(":memory:"), host_(db_, testing::PrivateModule(), EncodeDateTime(2024, 1, 31, 10, 0, 0)) {
    ProvideAccessNumber(db_, testing::PrivateModule(), std::cerr);
    host_.SetDesk(&keen_);
  }

  // A new order with the typical order's fields, as an operator would have typed them.
  int64_t TypicalOrder() {
    const int64_t order = desk_.NewOrder().orderId;
    desk_.PutAway();
    std::string state = host_.StoredState(order).value_or("");
    const std::map<std::string, std::string> fields = {{"PIN", "1111"},          {"DestPlace", "Москва"},
                                                       {"DestCode", "495"},      {"DestPhones", "1234567"},
                                                       {"LocPhones", "3451234"}, {"LocName", "Петров"}};
    for (const auto& [name, value] : fields)
      state = WithKeyValue(state, OrderFieldKeys().at(name), value);
    host_.StoreState(order, state);
    desk_.Open(order);
    return order;
  }

  Actions Allowed() {
    Actions allowed;
    for (const CallAction action :
         {CallAction::IncomingA, CallAction::DialA, CallAction::DialB, CallAction::AnswerA,
          CallAction::AnswerB, CallAction::HangUpA, CallAction::HangUpB, CallAction::Break})
      if (calls_.Can(action))
        allowed.insert(action);
    return allowed;
  }

  Database db_;
  Host host_;
  KeenDesk keen_;
  OrderDesk desk_{host_};
  CallDesk calls_{host_, desk_};
  QtFormCommands forms_;
};

TEST_F(WorkstationDeskTest, CallActionsFollowTheCallsOfTheOrder) {
  EXPECT_EQ(Allowed(), Actions{}) << "no order, no calls";
  TypicalOrder();
  ASSERT_TRUE(forms_.Run("miExecute"));
  desk_.ApplyEvents();
  EXPECT_EQ(Allowed(), (Actions{CallAction::IncomingA, CallAction::DialA, CallAction::DialB}));
  EXPECT_EQ(calls_.DialList('A'), std::vector<std::string>{"3451234"});
  ASSERT_FALSE(calls_.DialList('B').empty());

  struct Stage {
    CallAction action;
    Actions allowed;
  };
  const Stage stages[] = {
      {CallAction::DialA, {CallAction::DialB, CallAction::AnswerA, CallAction::HangUpA}},
      {CallAction::AnswerA, {CallAction::DialB, CallAction::HangUpA}},
      {CallAction::DialB, {CallAction::AnswerB, CallAction::HangUpA, CallAction::HangUpB}},
      {CallAction::AnswerB, {CallAction::HangUpA, CallAction::HangUpB, CallAction::Break}},
  };
  for (const Stage& stage : stages) {
    calls_.Do(stage.action);
    EXPECT_EQ(Allowed(), stage.allowed) << "after action " << static_cast<int>(stage.action);
  }
  ASSERT_TRUE(calls_.Talking());
  EXPECT_EQ(calls_.Side('A').state, "Ответ");
  const DateTime before = host_.Clock().Now();
  for (int i = 0; i < 3; ++i)
    calls_.Tick();
  EXPECT_EQ(calls_.TalkSeconds(), 3);
  EXPECT_EQ(ToUnixSeconds(host_.Clock().Now()) - ToUnixSeconds(before), 3);

  // The caller hangs up: the talk ends, both calls are gone, either side may be dialled again.
  calls_.Do(CallAction::HangUpA);
  EXPECT_FALSE(calls_.Talking());
  EXPECT_EQ(Allowed(), (Actions{CallAction::DialA, CallAction::DialB}));
  EXPECT_THROW(calls_.Do(CallAction::AnswerB), std::runtime_error);
}

TEST_F(WorkstationDeskTest, AnArchivedOrderIsFiledClosedAndListedAsTheModuleDescribesIt) {
  const int64_t order = TypicalOrder();
  ASSERT_TRUE(desk_.Close(pmArchive));
  desk_.ApplyEvents();
  std::vector<QueueRow> rows = LoadQueues(host_, host_.Clock().Now());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].orderId, order);
  EXPECT_EQ(rows[0].queue, "closed");
  EXPECT_EQ(rows[0].kind, "Внеш.ДРВ") << rows[0].description;
  EXPECT_EQ(rows[0].called, "Москва (1234567)") << "the order's called party, not the card service's number";
  EXPECT_FALSE(rows[0].description.empty());

  // Taken the day before and closed today: still one of today's.
  db_.Prepare("UPDATE orders SET created = created - 1 WHERE id = ?1").Bind(1, order).Run();
  rows = LoadQueues(host_, host_.Clock().Now());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].orderId, order);

  // The next day the closed order is gone; open orders stay whatever their day.
  const int64_t open = host_.NewOrder();
  db_.Prepare("UPDATE orders SET created = created - 1, queue = 'open' WHERE id = ?1").Bind(1, open).Run();
  rows = LoadQueues(host_, host_.Clock().Now() + 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].orderId, open);
  EXPECT_EQ(rows[0].called, "") << "nothing to call yet";

  // A closed order shown read-only has a window and no blank of its own.
  desk_.ShowSaved(order);
  EXPECT_NE(desk_.FormWindow(), 0u);
  EXPECT_EQ(host_.FindBlankByOrder(order), nullptr);
}

TEST_F(WorkstationDeskTest, TheWorkstationTakesItsKeysOnly) {
  pt::Block block(PT_SIZE_hmKeyPressed);
  block.view().setU16(9, 113);
  host_.Serve(0, hmKeyPressed, block.data(), nullptr);
  EXPECT_EQ(block.view().u8(15), 1) << "F2 is the workstation's";
  block.view().setU16(9, 114);
  host_.Serve(0, hmKeyPressed, block.data(), nullptr);
  EXPECT_EQ(block.view().u8(15), 0);
  host_.SetDesk(nullptr);
  block.view().setU16(9, 113);
  host_.Serve(0, hmKeyPressed, block.data(), nullptr);
  EXPECT_EQ(block.view().u8(15), 0) << "a headless host takes no key";
}

TEST(WorkstationKeysTest, KeysNameTheirCommandsAndTheHelpLineListsThem) {
  EXPECT_EQ(CommandOfKey(113, 0), DeskCommand::NewOrder);
  EXPECT_EQ(CommandOfKey(116, 0), DeskCommand::Refresh);
  EXPECT_EQ(CommandOfKey(113, PT_SHIFT_CTRL), std::nullopt) << "Ctrl+F2 is not F2";
  EXPECT_EQ(CommandOfKey(112, 0), std::nullopt) << "F1 stays the form's";
  EXPECT_EQ(CommandOfKey(121, 0), DeskCommand::AnswerA);
  EXPECT_EQ(CommandOfKey(123, 0), DeskCommand::AnswerB);
  EXPECT_EQ(CommandOfKey(116, PT_SHIFT_CTRL), DeskCommand::Archive) << "Ctrl+F5 is not F5";
  EXPECT_EQ(CommandOfKey(116, PT_SHIFT_SHIFT), std::nullopt);
  const std::string help = HelpLine();
  for (const DeskKey& key : DeskKeys())
    EXPECT_NE(help.find(std::string(key.keyName) + " " + key.caption), std::string::npos) << key.keyName;
}

TEST(QueuesTest, DescriptionLinesSplitIntoCallerCalledAndKind) {
  struct Case {
    const char* line;
    DescriptionParts parts;
  };
  const Case cases[] = {
      {"3451234  -> МОСКВА (1234567)                |Внеш.ДРВ", {"3451234", "МОСКВА (1234567)", "Внеш.ДРВ"}},
      {"3451234  -> МОСКВА (1234567)                |Внеш.ДРВ-СРОЧНЫЙ",
       {"3451234", "МОСКВА (1234567)", "Внеш.ДРВ-СРОЧНЫЙ"}},
      {"         -> ()                              |Внеш.ДРВ", {"", "()", "Внеш.ДРВ"}},
      {"", {"", "", ""}},
  };
  for (const Case& c : cases) {
    const DescriptionParts parts = SplitDescription(c.line);
    EXPECT_EQ(parts.caller, c.parts.caller) << c.line;
    EXPECT_EQ(parts.called, c.parts.called) << c.line;
    EXPECT_EQ(parts.kind, c.parts.kind) << c.line;
  }
}

TEST(OperatorsTest, OnlyTheOperatorOfTheSeatSignsIn) {
  Database db(":memory:");
  ASSERT_EQ(LoadOperators(db).size(), 2u);
  EXPECT_EQ(CheckSignIn(db, 21, 1)->name, "Смирнова Е.");
  EXPECT_FALSE(CheckSignIn(db, 21, 2)) << "another's seat";
  EXPECT_FALSE(CheckSignIn(db, 99, 1)) << "unknown operator";
}

} // namespace
} // namespace pthost
