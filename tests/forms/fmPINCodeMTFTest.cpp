// The PIN-code and external-card forms: the PIN field, its lock and exit rules, the
// information button and the first focus.
#include "forms/qt/fmPINCodeMTF.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "OrderFormFixture.h"
#include "order/PINCodeMTF.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

using namespace scene;

// An error code with a text registered for it in the fixture, so a refused request can be
// recognised by either.
constexpr int32_t kRefusal = 5;

class PINForm : public OrderFormTest {
protected:
  PINForm() {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
    host_.SetErrorText(kRefusal, "Счет заблокирован");
  }

  QLineEdit& PIN() { return Control<QLineEdit>("edPIN"); }
  // Leaves the PIN field as Tab does, through its registered exit procedure; the control
  // that is to follow, or null.
  QWidget* LeavePIN() {
    QWidget* next = nullptr;
    Widget().RunExitProc(&PIN(), erNavigate, next);
    return next;
  }
  // QLineEdit::setText clears the modified flag, so the flag must be set after it. Without the
  // flag the exit procedure would treat the PIN as unchanged and ask nothing.
  void TypePIN(const char* pin) {
    PIN().setText(QString::fromUtf8(pin));
    PIN().setModified(true);
  }

  // Member initialisers run before the constructor's body, so this blank is created before the
  // host's answers are set up. It is also destroyed before the base fixture, which lets it leave a
  // form that still exists.
  std::unique_ptr<tDorvanMTF> blank_ = MakeBlank();
};

TEST_F(PINForm, ThePinStaysEditableUntilTheAccountIsUsed) {
  const struct {
    const char* name;
    // Left empty for the row that needs no preparation; the loop tests it first, because calling
    // an empty std::function throws.
    std::function<void(OrderHost&, tDorvanMTF&)> arrange;
    bool editable;
  } cases[] = {
      {"a new order", {}, true},
      {"an account viewed", [](OrderHost&, tDorvanMTF& b) { b.SetPIN("1234"); }, true},
      {"an active account", [](OrderHost&, tDorvanMTF& b) { b.SetPIN("1234"), b.UpdateAuthorization(true); },
       false},
      {"an account bound", [](OrderHost&, tDorvanMTF& b) { b.SetAccountBound(true); }, false},
      {"a talk held", [](OrderHost&, tDorvanMTF& b) { b.SetTalkDuration(1); }, false},
      {"a connection", [](OrderHost& h, tDorvanMTF&) { h.SetConnection(kConnection, 0); }, false},
      {"money on A", [](OrderHost&, tDorvanMTF& b) { b.SetASum(1); }, false},
      {"money on B", [](OrderHost&, tDorvanMTF& b) { b.SetBSum(-1); }, false},
  };
  // Each row gets a new blank, since the locks tested here are kept in the blank and would carry
  // over. The sums of 1 and -1 show that any amount other than zero locks the field, not just a
  // positive one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto blank = MakeBlank();
    if (c.arrange) {
      c.arrange(host_, *blank);
    }
    Show(*blank);
    EXPECT_EQ(PIN().isEnabled(), c.editable);
    Form().ShowBlank(nullptr);
    // The connection is held by the host, which all rows share. If it stayed, the rows for money
    // would find the field locked by it and prove nothing about the sums.
    host_.SetConnection(0, -1);
  }
}

TEST_F(PINForm, ANewPinDropsServicesAndNotesEvenWhenRefused) {
  host_.RefuseRequest(PT_REQ_TAR_AUTHORIZE, 1, kRefusal);
  blank_->SetServices("УВЕДОМЛЕНИЕ");
  blank_->SetServNotes("СРОЧНО");
  Show(*blank_);
  // Leaving the field trims the text, so "  9999 " reaches the blank as "9999". StoreToBlank,
  // tested further down, keeps the spaces.
  TypePIN("  9999 ");
  LeavePIN();
  EXPECT_EQ(blank_->GetPIN(), "9999");
  EXPECT_EQ(blank_->GetServices(), "");
  EXPECT_EQ(blank_->GetServNotes(), "");
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_AUTHORIZE), 1u);
  // The cleared flag keeps the next exit from asking the tariff again about the same PIN.
  EXPECT_FALSE(PIN().isModified());
}

TEST_F(PINForm, LeavingANewPinGoesToAMissingCodeOtherwiseOn) {
  Show(*blank_);
  TypePIN("1234");
  EXPECT_EQ(LeavePIN(), &Control<QLineEdit>("edDestCode"));

  // Unchanged: nothing is asked and the tab order goes on.
  const size_t asked = host_.RequestCount(PT_REQ_TAR_AUTHORIZE);
  // Null means that the exit procedure names no successor and the normal tab order decides.
  EXPECT_EQ(LeavePIN(), nullptr);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_AUTHORIZE), asked);

  // The code's own exit has put it into the blank; the form shows it again after the PIN.
  blank_->SetDestCode("495");
  Widget().RefreshView();
  TypePIN("5678");
  EXPECT_EQ(LeavePIN(), nullptr);
  EXPECT_EQ(blank_->GetPIN(), "5678");
}

TEST_F(PINForm, StoringWritesThePinWithoutAskingTheTariff) {
  Show(*blank_);
  // No modified flag is set here: storing copies the text as it stands, whether or not it counts
  // as changed.
  PIN().setText(" 4321 ");
  Widget().StoreToBlank();
  EXPECT_EQ(blank_->GetPIN(), " 4321 ");
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_AUTHORIZE), 0u);
}

TEST_F(PINForm, TheFirstShowAndAnEmptyPinTakeTheFocus) {
  Show(*blank_);
  // The widget's own focusWidget() is asked, which remembers the focused child even when the
  // window is not the active one.
  EXPECT_EQ(Widget().focusWidget(), &PIN());
  Form().ShowBlank(nullptr);

  blank_->StorePIN("1234");
  Show(*blank_); // second show with a PIN: the order's first field, not the tab strip
  EXPECT_EQ(Widget().focusWidget(), &Control<QLineEdit>("edDestPlace"));
  // The same when a refused annul shows the order again.
  blank_->SetTalkDuration(30);
  EXPECT_FALSE(blank_->Annul(0));
  ASSERT_EQ(Form().Blank(), blank_.get());
  EXPECT_EQ(Widget().focusWidget()->objectName(), "edDestPhones") << "the first field open in a talk";
  // The talk must be cleared before the last step, because a held talk disables the PIN field and
  // a disabled field cannot take the focus.
  blank_->SetTalkDuration(0);
  Form().ShowBlank(nullptr);

  blank_->StorePIN("");
  Show(*blank_);
  EXPECT_EQ(Widget().focusWidget(), &PIN());
}

// ---- The information button -------------------------------------------------------------------

TfmCustomMTF* MakePINWidget(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner) {
  return new TfmPINCodeMTF(facade, blankClass, owner);
}

class PINCodeForm : public PINForm {
protected:
  PINCodeForm() {
    // Replaces the registered form, destroying any earlier one, so it has to happen before a blank
    // is shown. Form(), Widget() and Control() then work on the PIN-code widget.
    PTRegistration().Form = std::make_unique<QtBlankForm>(&MakePINWidget, BlankClassOf<tPINCodeMTF>(), 0);
  }
  QPushButton& Info() { return Control<QPushButton>("btnInfo"); }
  tPINCodeMTF pinBlank_{kHostHandle, 0, kKeyHigh, kKeyLow};
};

TEST_F(PINCodeForm, OnlyALivePinCodeBlankShowsTheInformationButton) {
  Show(pinBlank_);
  // isVisibleTo ignores whether the window itself is on screen and tells only whether the button
  // is hidden within it.
  EXPECT_TRUE(Info().isVisibleTo(&Widget()));

  // The same form now shows a mere state, with the PIN taken from key 99.1, and no live order
  // stands behind it for the button to query.
  const std::string saved = "1=12\r\n99.1=1234\r\n";
  Form().ShowSavedBlank(reinterpret_cast<const uint8_t*>(saved.data()), static_cast<int32_t>(saved.size()));
  EXPECT_FALSE(Info().isVisibleTo(&Widget()));
  EXPECT_EQ(PIN().text(), QString("1234"));
}

TEST_F(PINForm, TheExternalCardFormNeverShowsIt) {
  Show(*blank_);
  EXPECT_FALSE(Control<QPushButton>("btnInfo").isVisibleTo(&Widget()));
  EXPECT_TRUE(Control<QWidget>("pnlHdrFreeSpace").isHidden());
}

TEST_F(PINCodeForm, TheButtonShowsTheAccountOrWhyItCannot) {
  host_.AnswerRequest(PT_REQ_TAR_READ_ACCOUNT, 0, [](BlockView& record) {
    // The amount is kept in ten-thousandths: 1234500 / 10000 = 123.45.
    record.setI64(52, 1234500); // 123.45 on the account
    record.setI32(64, 0);       // a debit account
  });
  Show(pinBlank_);
  pinBlank_.StorePIN("1234");
  Info().click();
  EXPECT_EQ(pinBlank_.GetAuthState(), 1);
  EXPECT_NE(pinBlank_.GetInfoText().find("На счете:123.45"), std::string::npos) << pinBlank_.GetInfoText();
  EXPECT_TRUE(host_.ShownMessages().empty());

  tPINCodeMTF refused{kHostHandle, 0, kKeyHigh, kKeyLow};
  // Set only now, because the first half needs the authorisation to succeed.
  host_.RefuseRequest(PT_REQ_TAR_AUTHORIZE, 1, kRefusal);
  Show(refused);
  // The text is put in without the modified flag or an exit from the field, so only the click can
  // carry it into the blank.
  PIN().setText("9999");
  Info().click();
  EXPECT_EQ(refused.GetPIN(), "9999"); // the field was stored first
  EXPECT_EQ(refused.GetInfoText(), "Счет заблокирован");
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Счет заблокирован"});
}

} // namespace
} // namespace pt::test
