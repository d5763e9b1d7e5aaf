// The workstation's logic without its widgets, against the real module: which call
// actions an order allows at each stage of its calls, the queues as the module describes
// them, an order filed when it is archived, the keys the workstation takes and who may
// sign in at a seat.
#include <gtest/gtest.h>

#include <pt/plugin_api.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <iostream>
#include <set>

#include "core/base/TextLists.h"
#include "core/desk/CallDesk.h"
#include "core/desk/OrderBook.h"
#include "core/desk/OrderDesk.h"
#include "core/desk/Queues.h"
#include "core/directory/AccessNumber.h"
#include "core/directory/Operators.h"
#include "core/host/Host.h"
#include "core/store/Store.h"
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
  // True for key 113 alone, so a test can see both answers: 113 is taken and 114 is left.
  bool KeyOffered(int32_t key, int32_t) override { return key == 113; }
  void MessageShown(const std::string&) override {}
  void BlankEventRecorded() override {}
};

class WorkstationDeskTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SharedQtApplication::Start(); }
  static void TearDownTestSuite() { SharedQtApplication::Stop(); }

  WorkstationDeskTest() : host_(db_, testing::PrivateModule(), EncodeDateTime(2024, 1, 31, 10, 0, 0)) {
    ProvideAccessNumber(db_, testing::PrivateModule(), std::cerr);
    host_.SetDesk(&keen_);
  }

  // A new order with the typical order's fields, as an operator would have typed them.
  int64_t TypicalOrder() { return TypicalOrder(desk_); }
  int64_t TypicalOrder(OrderDesk& desk) {
    const int64_t order = desk.NewOrder().orderId;
    desk.PutAway();
    std::string state = host_.StoredState(order).value_or("");
    const std::map<std::string, std::string> fields = {{"PIN", "1111"},          {"DestPlace", "Москва"},
                                                       {"DestCode", "495"},      {"DestPhones", "1234567"},
                                                       {"LocPhones", "3451234"}, {"LocName", "Петров"}};
    for (const auto& [name, value] : fields)
      state = WithKeyValue(state, OrderFieldKeys().at(name), value);
    host_.StoreState(order, state);
    desk.Open(order);
    return order;
  }

  // Asks Can() about each action in this list and collects those allowed. An action left out of
  // the list would never show up in a comparison, so a new CallAction has to be added here too.
  Actions Allowed() {
    Actions allowed;
    for (const CallAction action :
         {CallAction::IncomingA, CallAction::DialA, CallAction::DialB, CallAction::AnswerA,
          CallAction::AnswerB, CallAction::HangUpA, CallAction::HangUpB, CallAction::Break})
      if (calls_.Can(action))
        allowed.insert(action);
    return allowed;
  }

  std::unique_ptr<Database> store_ = OpenStore(":memory:");
  Database& db_ = *store_;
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
  // The stages build on each other and can't be reordered: each action starts from the calls the
  // previous one left. Sets are compared whole, so an action that should have vanished fails as
  // surely as a missing one. After DialA, for example, DialA and IncomingA are gone, while Break
  // appears only once both sides have answered.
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
  // Measured as a difference, so only the three ticks count: each adds one second to the talk and
  // one to the host's clock.
  const DateTime before = host_.Clock().Now();
  for (int i = 0; i < 3; ++i)
    calls_.Tick();
  EXPECT_EQ(calls_.TalkSeconds(), 3);
  EXPECT_EQ(ToUnixSeconds(host_.Clock().Now()) - ToUnixSeconds(before), 3);

  // The caller hangs up: the talk ends, both calls are gone, either side may be dialled again.
  calls_.Do(CallAction::HangUpA);
  EXPECT_FALSE(calls_.Talking());
  // IncomingA doesn't come back: two actions are open here, against three before the first call.
  EXPECT_EQ(Allowed(), (Actions{CallAction::DialA, CallAction::DialB}));
  // An action outside the allowed set throws; it isn't silently ignored.
  EXPECT_THROW(calls_.Do(CallAction::AnswerB), std::runtime_error);
}

// What the module hears when it asks the current session for its selected call.
uint32_t SelectedCallTheHostAnswers(Host& host) {
  pt::Block block(PT_SIZE_hmGetSelectedCall);
  int32_t result = -1;
  EXPECT_TRUE(host.Serve(host.CurrentSession().handle, hmGetSelectedCall, block.data(), &result));
  return block.view().u32(9);
}

TEST_F(WorkstationDeskTest, TheSelectedCallIsWhatTheFormsAttachCommandTakes) {
  TypicalOrder();
  ASSERT_TRUE(forms_.Run("miExecute"));
  desk_.ApplyEvents();
  calls_.SelectNext();
  EXPECT_EQ(calls_.Selected(), 0) << "no call yet, nothing to select";
  EXPECT_EQ(SelectedCallTheHostAnswers(host_), 0u);

  // With both sides dialled the selection goes A, B, none, A.
  calls_.Do(CallAction::DialA);
  calls_.Do(CallAction::DialB);
  const uint32_t callA = desk_.Current()->callA;
  const uint32_t callB = desk_.Current()->callB;
  ASSERT_NE(callA, 0u);
  ASSERT_NE(callB, 0u);
  const std::pair<char, uint32_t> steps[] = {{'A', callA}, {'B', callB}, {0, 0}, {'A', callA}};
  for (const auto& [side, call] : steps) {
    calls_.SelectNext();
    EXPECT_EQ(calls_.Selected(), side);
    EXPECT_EQ(SelectedCallTheHostAnswers(host_), call) << "selected " << (side != 0 ? side : '-');
  }

  // A call dialled over is gone: it is no selection any more.
  calls_.Do(CallAction::HangUpA);
  calls_.Do(CallAction::DialA);
  EXPECT_EQ(calls_.Selected(), 0);
  EXPECT_EQ(SelectedCallTheHostAnswers(host_), 0u);
}

TEST_F(WorkstationDeskTest, TheFormAttachesTheSelectedCallOrSaysNoneIsSelected) {
  TypicalOrder();
  ASSERT_TRUE(forms_.Run("miExecute"));
  desk_.ApplyEvents();
  calls_.Do(CallAction::DialB);
  const uint32_t callB = desk_.Current()->callB;

  ASSERT_TRUE(forms_.Run("miAttachAsA"));
  ASSERT_FALSE(host_.ShownMessages().empty()) << "nothing selected, nothing said";
  EXPECT_EQ(host_.ShownMessages().back(), "Не указан вызов для привязки!");
  EXPECT_EQ(host_.Phones().FindCall(callB)->letter, 'B');

  // Selected, the call of side B is attached as A (the order has no call A).
  calls_.SelectNext();
  ASSERT_EQ(calls_.Selected(), 'B');
  const size_t shown = host_.ShownMessages().size();
  ASSERT_TRUE(forms_.Run("miAttachAsA"));
  EXPECT_EQ(host_.Phones().FindCall(callB)->letter, 'A');
  EXPECT_EQ(host_.ShownMessages().size(), shown) << host_.ShownMessages().back();
}

// How often the order's saved history has `line`.
size_t HistoryLines(Host& host, int64_t order, const std::string& line) {
  const std::string state = host.StoredState(order).value_or("");
  size_t count = 0;
  for (size_t at = state.find(line); at != std::string::npos; at = state.find(line, at + 1))
    ++count;
  return count;
}

TEST_F(WorkstationDeskTest, ACallAttachedAsATalksAndIsChargedAsADialledOne) {
  struct Charge {
    Money total = 0; // what the account paid for the order
    Money sideA = 0; // the engine's price of the call A's number for the talk
  };
  constexpr int kSeconds = 5;
  // The charge of a talk of five seconds, with the call A as `callA` brings it.
  auto talkCharge = [&](const std::function<void()>& callA) {
    const Money before = host_.Tariffs().AccountByPin("1111")->balance;
    const int64_t order = TypicalOrder();
    callA();
    Charge charge;
    const Call* a = host_.Phones().FindCall(desk_.Current()->callA);
    EXPECT_NE(a, nullptr);
    if (a != nullptr)
      charge.sideA = host_.Tariffs().Cost(order, a->number, kSeconds, host_.Clock().Now()).value;
    calls_.Do(CallAction::AnswerA);
    calls_.Do(CallAction::DialB);
    calls_.Do(CallAction::AnswerB);
    EXPECT_TRUE(calls_.Talking()) << "order " << order;
    for (int i = 0; i < kSeconds; ++i)
      calls_.Tick();
    calls_.Do(CallAction::HangUpA);
    EXPECT_TRUE(desk_.Close(pmArchive));
    desk_.ApplyEvents();
    desk_.PutAway();
    charge.total = before - host_.Tariffs().AccountByPin("1111")->balance;
    return charge;
  };
  const Charge dialled = talkCharge([&] { calls_.Do(CallAction::DialA); });
  ASSERT_GT(dialled.total, 0);

  const Charge attached = talkCharge([&] {
    calls_.Do(CallAction::DialB);
    OpenBlank& blank = *desk_.Current();
    const uint32_t call = blank.callB;
    calls_.SelectNext();
    ASSERT_EQ(calls_.Selected(), 'B');
    ASSERT_TRUE(forms_.Run("miAttachAsA"));
    EXPECT_EQ(blank.callA, call) << "the order's call A is the attached call";
    EXPECT_EQ(blank.callB, 0u) << "side B let go of it";
    EXPECT_EQ(host_.Phones().FindCall(call)->letter, 'A');
    host_.SaveState(blank);
    EXPECT_EQ(HistoryLines(host_, blank.orderId, "Отсоединен вызов"), 1u)
        << "the module was told of the detach";
    EXPECT_EQ(HistoryLines(host_, blank.orderId, "Присоединен вызов"), 2u) << "and of the attach";
  });
  // Side A pays its own number's price, side B the same as in the dialled order.
  EXPECT_GT(attached.sideA, 0) << "the attached call A has the long-distance number";
  EXPECT_EQ(attached.total - attached.sideA, dialled.total - dialled.sideA);
}

TEST_F(WorkstationDeskTest, ASaveOverANewerVersionIsRefusedAndKeptAside) {
  const int64_t order = TypicalOrder();
  // Another seat saved the order since this desk took it.
  db_.Prepare("UPDATE orders SET version = version + 1, saved_state = 'theirs' WHERE id = ?1")
      .Bind(1, order)
      .Run();
  try {
    desk_.WriteBack();
    FAIL() << "saved over the newer version";
  } catch (const StaleSave& error) {
    EXPECT_NE(std::string(error.what()).find("сохранён на другом рабочем месте"), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(host_.StoredState(order), "theirs") << "the newer save stands";
  Statement kept = db_.Prepare("SELECT saved_state FROM refused_saves WHERE order_id = ?1");
  kept.Bind(1, order);
  ASSERT_TRUE(kept.Step()) << "the refused one is kept aside";
  EXPECT_NE(kept.Text(0).find("\r\n7=1234567\r\n"), std::string::npos);
}

TEST_F(WorkstationDeskTest, EscapeSendsTheOrderBackToItsQueueWithoutAnOwner) {
  const int64_t order = TypicalOrder();
  ASSERT_EQ(host_.Owners().OwnerOf(order)->token, host_.Owners().Token());
  QWidget* form = QWidget::find(static_cast<WId>(desk_.FormWindow()));
  ASSERT_NE(form, nullptr);
  QWidget* focus = form->window()->focusWidget() != nullptr ? form->window()->focusWidget() : form->window();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(focus, &press);
  desk_.ApplyEvents();
  Statement row = db_.Prepare("SELECT queue, owner_token IS NULL FROM orders WHERE id = ?1");
  row.Bind(1, order);
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.Text(0), "open");
  EXPECT_EQ(row.Int(1), 1) << "nobody owns it";
}

TEST_F(WorkstationDeskTest, ADuplicatesSourceKeptByTheOperatorIsPostponedWithoutAnOwner) {
  const int64_t source = TypicalOrder();
  // The duplicate-action dialog's default is "Отложить": the source is kept.
  ASSERT_TRUE(forms_.Run("miDuplicate"));
  desk_.ApplyEvents();
  ASSERT_NE(desk_.CurrentOrder(), source) << "the copy is in front of the operator";
  Statement row = db_.Prepare("SELECT queue, owner_token IS NULL FROM orders WHERE id = ?1");
  row.Bind(1, source);
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.Text(0), "postponed");
  EXPECT_EQ(row.Int(1), 1);
  EXPECT_EQ(host_.Owners().OwnerOf(desk_.CurrentOrder())->token, host_.Owners().Token());
}

TEST_F(WorkstationDeskTest, ASeatWhoseOrderWasTakenOverTariffsItNoMore) {
  const int64_t order = TypicalOrder();
  OrderOwners other(db_, "another seat", [] { return WallNow() + 3600; });
  ASSERT_EQ(other.Take(order, true).result, ClaimResult::Taken) << "this seat's heartbeat lapsed an hour ago";
  calls_.Do(CallAction::DialA);
  EXPECT_THROW(calls_.Do(CallAction::AnswerA), std::runtime_error) << "no talk without the tariff";
  Statement services = db_.Prepare("SELECT count(*) FROM tariff_services WHERE order_id = ?1");
  services.Bind(1, order);
  EXPECT_EQ(db_.QueryInt(services), 0);
}

TEST_F(WorkstationDeskTest, ATalkIsStoredAtItsStartEveryFewSecondsAndAtItsEnd) {
  // What the database holds without a save of the desk's own: what a killed seat leaves.
  auto storedTalk = [&](int64_t order) {
    return KeyValue(host_.StoredState(order).value_or(""), "22").value_or("none");
  };
  db_.Prepare("INSERT INTO settings(name, value) VALUES('checkpoint_seconds', '4')").Run();
  OrderDesk desk(host_);
  CallDesk calls(host_, desk);
  const int64_t order = TypicalOrder(desk);
  for (const CallAction action :
       {CallAction::DialA, CallAction::AnswerA, CallAction::DialB, CallAction::AnswerB})
    calls.Do(action);
  ASSERT_TRUE(calls.Talking());
  EXPECT_EQ(KeyValue(host_.StoredState(order).value_or(""), "20").value_or("").size(), 14u)
      << "the talk's start is stored";
  const struct {
    int seconds;
    std::string stored;
  } ticks[] = {{3, "none"}, {1, "4"}, {3, "4"}, {1, "8"}, {2, "8"}};
  for (const auto& tick : ticks) {
    for (int i = 0; i < tick.seconds; ++i)
      calls.Tick();
    EXPECT_EQ(storedTalk(order), tick.stored) << "after " << calls.TalkSeconds() << " s";
  }
  calls.Do(CallAction::HangUpA);
  EXPECT_EQ(storedTalk(order), "10") << "the talk's end is stored";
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
  // The key goes in as 16 bits at offset 9 and the answer comes back in byte 15. The block is
  // reused, so byte 15 still holds 1 when 114 is served, and reading 0 shows that a refusal is
  // written too.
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
  EXPECT_EQ(CommandOfKey(119, PT_SHIFT_CTRL), DeskCommand::SelectCall) << "Ctrl+F8 is not F8";
  const std::string help = HelpLine();
  for (const DeskKey& key : DeskKeys()) {
    EXPECT_NE(help.find(std::string(key.keyName) + " " + key.caption), std::string::npos) << key.keyName;
    EXPECT_EQ(CommandOfKey(key.virtualKey, key.shift), key.command) << key.keyName << " is taken twice";
  }
}

TEST(QueuesTest, DescriptionLinesSplitIntoCallerCalledAndKind) {
  struct Case {
    const char* line;
    DescriptionParts parts;
  };
  // The caller stands before the arrow, the called side between arrow and bar, the kind after the
  // bar, each without its padding. A blank caller gives an empty string while "()" is kept as it
  // is, and an empty line gives three empty parts.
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
  const std::unique_ptr<Database> store = OpenStore(":memory:");
  Database& db = *store;
  ASSERT_EQ(LoadOperators(db).size(), 2u);
  EXPECT_EQ(CheckSignIn(db, 21, 1)->name, "Смирнова Е.");
  EXPECT_FALSE(CheckSignIn(db, 21, 2)) << "another's seat";
  EXPECT_FALSE(CheckSignIn(db, 99, 1)) << "unknown operator";
}

} // namespace
} // namespace pthost
