// The PIN of the PIN-code blank and the authorisation it starts.
#include <gtest/gtest.h>

#include "blank/BlankClassOf.h"
#include "order/OrderFixture.h"
#include "order/PINCodeMTF.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

// Drives a PIN-code blank against a host with prepared answers and checks the blank's state, the
// form's refresh counter and the requests the host recorded. A test first sets the host's answer
// for a request number, then enters the PIN. That order matters, because SetPIN sends the
// authorisation itself and the result is already visible when it returns. A first authorisation is
// for viewing only; UpdateAuthorization(true) raises it to an active one, which binds the account.
constexpr int32_t kRefusal = 5;

class PINCodeMTFTest : public OrderTest {
protected:
  PINCodeMTFTest() {
    host_.SetErrorText(kRefusal, "Счет заблокирован");
    // Attaching the blank lets the tests see its refreshes through the form's counter.
    form_.ShowBlank(&blank_);
  }
  // Detaches the blank while both members are still alive, since members are destroyed only after
  // this body has run.
  ~PINCodeMTFTest() override { form_.ShowBlank(nullptr); }

  // The size of the result is the number of authorisations sent so far, so the tests use it as a
  // counter.
  std::vector<std::vector<uint8_t>> Authorisations() const { return host_.Requests(PT_REQ_TAR_AUTHORIZE); }

  // Declared before form_, so it is destroyed after it and outlives the form that shows it.
  tPINCodeMTF blank_{kHostHandle, 0, kKeyHigh, kKeyLow};
  FakeForm form_;
};

TEST_F(PINCodeMTFTest, ClassIdentity) {
  EXPECT_EQ(blank_.GetTypeId(), 6);
  EXPECT_EQ(blank_.GetTypeName(), "PIN-код");
  EXPECT_EQ(blank_.GetPrintFormNo(), 1600);
  // Compares addresses, so the blank must return the one shared class object and not an equal
  // copy.
  EXPECT_EQ(&blank_.Class(), &BlankClassOf<tPINCodeMTF>());
}

TEST_F(PINCodeMTFTest, EnteringAPinAuthorisesTheAccountForViewing) {
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  // The surrounding blanks are dropped before the PIN is stored and sent: both GetPIN and the
  // request record hold "1234".
  blank_.SetPIN("  1234 ");
  EXPECT_EQ(blank_.GetPIN(), "1234");
  // State 1 is the view-only result and leaves the account unbound; an active authorisation gives
  // 2.
  EXPECT_EQ(blank_.GetAuthState(), 1);
  EXPECT_FALSE(blank_.GetAccountBound());
  EXPECT_FALSE(blank_.IsAccountChanged());
  const auto records = Authorisations();
  ASSERT_EQ(records.size(), 1u);
  // The view is built on a mutable pointer, hence the cast; the record is only read here.
  BlockView record(const_cast<uint8_t*>(records[0].data()), static_cast<uint32_t>(records[0].size()));
  EXPECT_EQ(record.i32(56), 1); // view only
  EXPECT_EQ(record.i32(60), 6); // the blank's type
  EXPECT_EQ(record.fixedText(133, 64), "1234");
  EXPECT_GE(form_.refreshes, 1);
}

TEST_F(PINCodeMTFTest, AnAuthorisedAccountFillsThePanelFromTheAccountRecord) {
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  host_.AnswerRequest(PT_REQ_TAR_READ_ACCOUNT, 0, [](BlockView& record) {
    // The amount counts ten-thousandths: 1234500 / 10000 gives the 123.45 looked for in the panel.
    record.setI64(52, 1234500); // 123.45 on the account
    record.setI32(64, 0);       // a debit account
  });
  blank_.SetPIN("1234");
  const std::string panel = blank_.GetInfoText();
  EXPECT_NE(panel.find("<b>ПРОСМОТР</b>"), std::string::npos) << panel;
  EXPECT_NE(panel.find("Тип:ДЕБЕТ"), std::string::npos) << panel;
  EXPECT_NE(panel.find("На счете:123.45"), std::string::npos) << panel;
  EXPECT_EQ(panel.find('%'), std::string::npos) << panel;
}

TEST_F(PINCodeMTFTest, TheSamePinAgainRepeatsTheAuthorisation) {
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  blank_.SetPIN("1234");
  blank_.SetPIN("1234");
  // Entering an equal PIN is not skipped: each of the two calls sends its own request.
  EXPECT_EQ(Authorisations().size(), 2u);
}

TEST_F(PINCodeMTFTest, ClearingAnEmptyPinOnlyRefreshesTheForm) {
  // The counter is read first and compared as a difference, so refreshes from attaching the form
  // do not matter.
  const int refreshes = form_.refreshes;
  // Three blanks trim to an empty PIN, which equals the stored one, so no request goes out.
  blank_.SetPIN("   ");
  EXPECT_EQ(Authorisations().size(), 0u);
  EXPECT_EQ(form_.refreshes, refreshes + 1);
}

TEST_F(PINCodeMTFTest, ABoundAuthorisedAccountKeepsItsPin) {
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  blank_.SetPIN("1234");
  // The PIN is locked once the account is both authorised and bound; the authorisation above and
  // this call supply the two conditions.
  blank_.SetAccountBound(true);
  const int refreshes = form_.refreshes;
  blank_.SetPIN("9999");
  EXPECT_EQ(blank_.GetPIN(), "1234");
  EXPECT_EQ(Authorisations().size(), 1u);
  // The ignored entry still refreshes the form once, although neither the PIN nor the request
  // count changes.
  EXPECT_EQ(form_.refreshes, refreshes + 1);
}

TEST_F(PINCodeMTFTest, ARefusedPinShowsTheReasonInThePanelAndAsAMessage) {
  // kRefusal is the code whose text the fixture registered, so that same text must turn up as the
  // last error, in the panel and as the message.
  host_.RefuseRequest(PT_REQ_TAR_AUTHORIZE, 1, kRefusal);
  blank_.SetPIN("1234");
  EXPECT_EQ(blank_.GetAuthState(), 0);
  EXPECT_EQ(blank_.LastError(), "Счет заблокирован");
  EXPECT_EQ(blank_.GetInfoText(), "Счет заблокирован");
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Счет заблокирован"});
  // A refusal leaves the account marked as changed, unlike a successful authorisation, which
  // clears the mark.
  EXPECT_TRUE(blank_.IsAccountChanged());
}

TEST_F(PINCodeMTFTest, ClearingARefusedPinEmptiesThePanelWithoutAMessage) {
  host_.RefuseRequest(PT_REQ_TAR_AUTHORIZE, 1, kRefusal);
  blank_.SetPIN("1234");
  // Drops the message of the refusal, so that the last check sees only what clearing the PIN
  // shows.
  host_.Host().ClearMessages();
  blank_.SetPIN("");
  // The one request is the refused entry; emptying the PIN adds none.
  EXPECT_EQ(Authorisations().size(), 1u);
  EXPECT_EQ(blank_.GetInfoText(), "");
  EXPECT_TRUE(host_.ShownMessages().empty());
}

TEST_F(PINCodeMTFTest, OnlyAChangedPinAsksTheTariffAnew) {
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  host_.AnswerRequest(PT_REQ_TAR_MAX_DURATION, 0, [](BlockView& record) { record.setI32(64, 300); });
  blank_.SetDestPhones("1112233");
  blank_.SetPIN("1234");
  blank_.CalcMaxDuration();
  // The baseline is taken after the first calculation. Re-entering "1234" authorises again but
  // keeps the known duration, while "5678" makes the next calculation ask exactly once more.
  const size_t asked = host_.RequestCount(PT_REQ_TAR_MAX_DURATION);
  blank_.SetPIN("1234");
  blank_.CalcMaxDuration();
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_MAX_DURATION), asked);
  blank_.SetPIN("5678");
  blank_.CalcMaxDuration();
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_MAX_DURATION), asked + 1);
}

TEST_F(PINCodeMTFTest, ActiveAuthorisationBindsTheAccount) {
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  blank_.SetPIN("1234");
  EXPECT_TRUE(blank_.UpdateAuthorization(true));
  EXPECT_EQ(blank_.GetAuthState(), 2);
  EXPECT_TRUE(blank_.GetAccountBound());
  // One request comes from SetPIN for viewing, the other from the active authorisation.
  EXPECT_EQ(Authorisations().size(), 2u);
}

TEST_F(PINCodeMTFTest, AuthorisationReloadsTheAllowedServices) {
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  host_.AnswerRequest(PT_REQ_TAR_SERVICE_LIST);
  blank_.SetPIN("1234");
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_LIST), 1u);
  // The same account again, already authorised: nothing to reload.
  blank_.UpdateAuthorization(false);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_LIST), 1u);
}

TEST_F(PINCodeMTFTest, ALoadedPinIsNotAuthorisedUntilEnteredAgain) {
  // Loading fills the PIN from key 99.1 and its extra part from 99.2 without going through an
  // authorisation, so the state stays 0 and the account counts as changed.
  blank_.LoadFromText("99.1=1234\r\n99.2=x\r\n");
  EXPECT_EQ(blank_.GetPIN(), "1234");
  EXPECT_EQ(blank_.GetPINExtra(), "x");
  EXPECT_EQ(blank_.GetAuthState(), 0);
  EXPECT_TRUE(blank_.IsAccountChanged());
  EXPECT_EQ(Authorisations().size(), 0u);
}

} // namespace
} // namespace pt::test
