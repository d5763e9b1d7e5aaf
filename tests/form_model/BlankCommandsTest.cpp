// The blank commands on a view without windows: the confirmations they ask, what a refusal or
// an unanswered question leaves, returning to the queue, attaching the selected call, and the
// order form's duplicate with its choice.

#include "forms/model/BlankCommands.h"

#include <gtest/gtest.h>

#include <cstring>

#include "FakeFormView.h"
#include "frame/HostLink.h"
#include "order/OrderFixture.h"
#include "order/PINCodeMTF.h"
#include "support/CommandRecording.h"
#include "support/TestBlank.h"

namespace pt::test {
namespace {

using namespace scene;

using CommandBlank = CommandRecording<TestBlank>;

// The fixture is also the form the commands work on, so their calls back to the form land in log_
// in the order they were made.
class Commands : public OrderTest, public tCommandForm {
protected:
  Commands() { shown_ = &blank_; }

  [[nodiscard]] tRMTBlank* ShownBlank() const override { return shown_; }
  void StoreToBlank() override { log_.emplace_back("store"); }
  // Releasing clears the pointer alone. blank_ is a member and lives on, so a test can still look
  // at what was done to it.
  void ReleaseBlank() override {
    log_.emplace_back("release");
    shown_ = nullptr;
  }

  CommandBlank blank_{kHostHandle, kSession, -1, -1};
  tRMTBlank* shown_ = nullptr;
  std::vector<std::string> log_;
  tFakeFormView view_;
  tBlankCommands commands_{view_, *this};
};

TEST_F(Commands, EachCommandStoresTheFieldsAsksItsQuestionAndRunsOnOk) {
  const struct {
    const char* item;
    const char* question; // none: nothing asked
    const char* command;
  } cases[] = {
      {"miPostpone", "Отложить заказ?", "Postpone"},
      {"miArchivate", "Архивировать бланк?", "Archive"},
      {"miAnnulate", "Аннулировать заказ?", "Annul"},
      {"miDuplicate", "Создать дубль бланка?", "Duplicate"},
      {"miExecute", nullptr, "Execute"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // The rows share one blank and one view, so the records are emptied before each row.
    blank_.done.clear();
    log_.clear();
    view_.messages.clear();
    // An answer is queued for miExecute too, although it asks nothing. That row removes it again
    // below, so that it can't answer a later question.
    view_.messageAnswers = {mrOk};
    EXPECT_TRUE(commands_.RunMenuItem(c.item));
    EXPECT_EQ(log_, (std::vector<std::string>{"store"}));
    if (c.question != nullptr) {
      ASSERT_EQ(view_.messages.size(), 1u);
      EXPECT_EQ(view_.messages[0],
                (tMessageAsk{c.question, TMsgDlgType::mtWarning, Buttons({mbOK, mbCancel}), mrCancel, 10}));
    } else {
      EXPECT_TRUE(view_.messages.empty());
      view_.messageAnswers.clear();
    }
    EXPECT_EQ(blank_.done, (std::vector<std::string>{c.command}));
  }
  // An unknown item is reported through the result, which lets a caller try its own items.
  EXPECT_FALSE(commands_.RunMenuItem("miPrint")) << "not one of the base menu's";
}

// The fields are stored before the question is asked. That is why the log holds "store" for both
// answers although no command ran: whatever isn't mrOk stops the command, not the storing.
TEST_F(Commands, ACancelledOrTimedOutQuestionLeavesTheBlankWithItsEditsStored) {
  for (int32_t answer : {mrCancel, mrNone}) {
    view_.messageAnswers = {answer};
    log_.clear();
    commands_.Archive();
    EXPECT_EQ(log_, (std::vector<std::string>{"store"}));
    EXPECT_TRUE(blank_.done.empty());
  }
}

TEST_F(Commands, ARefusedCommandShowsTheLastErrorAndAsksNothing) {
  // The blank is asked for permission before the operator is. No answer is scripted here, so a
  // question put too early would also fail the test inside the view.
  blank_.refuse = "Annul";
  commands_.Annul();
  EXPECT_TRUE(view_.messages.empty());
  EXPECT_TRUE(blank_.done.empty());
  // The refusal's text reaches the operator through the host's message, not through the view's
  // question.
  EXPECT_EQ(host_.ShownMessages(), (std::vector<std::string>{"Annul запрещено"}));
}

// Not even "store" may be logged. The first step has a blank that is read-only, the later ones
// have no blank at all, so both conditions must be checked before the fields are stored.
TEST_F(Commands, NothingHappensWithoutABlankOrForTheReadOnlyView) {
  blank_.SetReadOnly(true);
  commands_.Execute();
  shown_ = nullptr;
  commands_.Archive();
  commands_.AttachCallAs('A');
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(blank_.done.empty());
  EXPECT_TRUE(view_.messages.empty());
}

TEST_F(Commands, ABlankTheHostTookAwayDuringTheQuestionIsLeftAlone) {
  // Stands in for a host that acts while the modal question is open: the shown blank is gone by
  // the time the answer, OK, comes back. The command therefore has to ask the form for its blank
  // again after the question; a pointer kept from before it would still run Postpone.
  struct Releasing final : tFakeFormView {
    tRMTBlank** shown = nullptr;
    int32_t Message(const tMessageAsk&) override {
      *shown = nullptr;
      return mrOk;
    }
  };
  Releasing view;
  view.shown = &shown_;
  tBlankCommands commands(view, *this);
  commands.Postpone();
  EXPECT_TRUE(blank_.done.empty());
}

TEST_F(Commands, CancelLetsTheBlankGoThenReturnsItsSessionToTheQueue) {
  // Drops what the set-up sent to the host, so that the single message counted below comes from
  // Cancel.
  host_.Host().ClearMessages();
  commands_.Cancel();
  EXPECT_EQ(log_, (std::vector<std::string>{"release"}));
  const auto returned = host_.Host().MessagesWith(hmReturnToQueue);
  ASSERT_EQ(returned.size(), 1u);
  // Once released, ShownBlank gives null, so the session can't be read through the form any more;
  // the message must still carry it.
  EXPECT_EQ(returned[0].handle, kSession);
}

TEST_F(Commands, AttachingTheSelectedCall) {
  constexpr uint32_t kSelectedCall = 77;
  constexpr uint32_t kAttachedCall = 55;
  const struct {
    const char* name;
    bool currentSession;
    bool selectedCall;
    bool aTaken;
    char letter;
    std::vector<std::string> messages;
    bool attached;
  } cases[] = {
      {"as A", true, true, false, 'A', {}, true},
      {"as B", true, true, false, 'B', {}, true},
      {"no current session", false, true, false, 'A', {"Не указан вызов для привязки!"}, false},
      {"no selected call", true, false, false, 'B', {"Не указан вызов для привязки!"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A zero at offset 9 of the reply means there is no current session; the next line does the
    // same for the selected call. Either one missing gives the same error text and sends nothing.
    host_.Host().ServeInt(hmGetCurrentSession, 9, c.currentSession ? static_cast<int32_t>(kSession) : 0);
    host_.Host().ServeInt(hmGetSelectedCall, 9, c.selectedCall ? static_cast<int32_t>(kSelectedCall) : 0);
    // The request carries the letter in byte 9 and the reply puts the call attached under it at
    // offset 10, with 0 for none. The handler refers to the row c, so it is installed anew for
    // each row.
    host_.Host().Serve(hmGetBlankCall, [&](uint32_t, BlockView* block) {
      block->setU32(10, block->u8(9) == 'A' && c.aTaken ? kAttachedCall : 0);
      return true;
    });
    // Without this the row "as B" would also find the attach message sent for "as A" and count
    // two.
    host_.Host().ClearMessages();
    commands_.AttachCallAs(c.letter);
    EXPECT_EQ(host_.ShownMessages(), c.messages);
    const auto attached = host_.Host().MessagesWith(hmAttachCallAs);
    ASSERT_EQ(attached.size(), c.attached ? 1u : 0u);
    if (c.attached) {
      EXPECT_EQ(attached[0].handle, kSession);
      EXPECT_EQ(attached[0].sent[9], c.letter);
      uint32_t call = 0;
      // The message holds the letter at byte 9 and the four-byte call number right behind it.
      // Offset 10 isn't aligned for a uint32_t, hence the copy instead of a cast.
      std::memcpy(&call, attached[0].sent.data() + 10, sizeof call);
      EXPECT_EQ(call, kSelectedCall);
    }
  }
}

// ---- The order form's duplicate -----------------------------------------------------------------

class OrderDuplicate : public OrderTest, public tCommandForm {
protected:
  // The members are already built when this body runs. The host's answers are set up first, then
  // the order gets a destination, phones and a PIN, so the tests start from a filled order.
  OrderDuplicate() {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
    order_.SetDestCode("495");
    order_.SetDestPhones("1234567");
    order_.SetPIN("1234");
  }
  [[nodiscard]] tRMTBlank* ShownBlank() const override { return shown_; }
  void StoreToBlank() override { ++stores_; }
  void ReleaseBlank() override { shown_ = nullptr; }

  tPINCodeMTF order_{kHostHandle, 0, kKeyHigh, kKeyLow};
  tRMTBlank* shown_ = &order_;
  int stores_ = 0;
  tFakeFormView view_;
  tOrderCommands commands_{view_, *this};
};

TEST_F(OrderDuplicate, WithMoneyTakenOnlyArchivingIsOfferedAsAYesOrNoWarning) {
  // A sum on the order decides which dialog appears: with money taken it is the yes or no
  // question, and the duplicate-action dialog must stay unused for both answers.
  order_.SetBSum(10000);
  view_.messageAnswers = {mrNo};
  EXPECT_EQ(commands_.ChooseDuplicateAction(order_), daNone);
  ASSERT_EQ(view_.messages.size(), 1u);
  EXPECT_EQ(view_.messages[0],
            (tMessageAsk{"После дублирования текущий\r\n бланк будет архивирован! \r\n        Продолжить?",
                         TMsgDlgType::mtWarning, Buttons({mbYes, mbNo}), mrNo, 10000}));
  // The same question again with the other answer: No gives daNone, Yes gives daArchive.
  view_.messageAnswers = {mrYes};
  EXPECT_EQ(commands_.ChooseDuplicateAction(order_), daArchive);
  EXPECT_EQ(view_.duplicateAsks, 0);
}

TEST_F(OrderDuplicate, WithoutMoneyTheOperatorChoosesWhatBecomesOfTheOrder) {
  // No sum is set here, so the choice goes to the duplicate-action dialog, and its answer must
  // come back unchanged for all four values.
  for (int32_t answer : {daPostpone, daArchive, daAnnul, daNone}) {
    view_.duplicateAnswers = {answer};
    EXPECT_EQ(commands_.ChooseDuplicateAction(order_), answer);
  }
  EXPECT_EQ(view_.duplicateAsks, 4);
  EXPECT_TRUE(view_.messages.empty());
}

TEST_F(OrderDuplicate, ARefusalAsksNothingAndShowsNoStaleErrorAReadOnlyBlankDoesNothing) {
  host_.SetConnection(kConnection, 1); // a talking connection may not be duplicated
  // An error left from earlier must be cleared before the blank is asked. Otherwise a refusal that
  // gives no text of its own would show the old one as its reason.
  order_.SetLastError("Старая ошибка");
  commands_.Duplicate();
  EXPECT_EQ(stores_, 1) << "the fields are stored before the blank is asked";
  EXPECT_EQ(view_.duplicateAsks, 0);
  EXPECT_TRUE(view_.messages.empty());
  EXPECT_EQ(order_.LastError(), "");
  EXPECT_TRUE(host_.ShownMessages().empty());

  // The connection is taken away again, so that being read-only is the one thing left to stop the
  // command. The store count stays at 1: this check comes before the storing.
  host_.SetConnection(0, -1);
  order_.SetReadOnly(true);
  commands_.Duplicate();
  EXPECT_EQ(stores_, 1);
  EXPECT_EQ(view_.duplicateAsks, 0);
}

} // namespace
} // namespace pt::test
