// Editing an order on its form: the exit procedures with the settlement and subscriber
// look-ups and their pick lists, the B call a new destination drops, the protected phone
// lists, the notes and services check lists, the category, the date and the duration.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "OrderFormFixture.h"
#include "order/OrderDirectory.h"
#include "forms/qt/fmCustomMTF5.h"
#include "frame/BlankPool.h"
#include "order/CategoryList.h"
#include "rtl/StringList.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

using namespace scene;

QString Utf(const std::string& text) { return QString::fromStdString(text); }
// The count is cast to an unsigned size, so it must not be negative.
std::string Spaces(int count) { return std::string(static_cast<size_t>(count), ' '); }

// Characters typed that have no key of their own on the test's keyboard (Cyrillic letters).
void TypeText(QWidget& widget, const char* utf8) {
  // The letter travels as the event's text with key code 0. Cyrillic letters take one UTF-16 unit
  // apiece, so one QChar is one keystroke. sendEvent delivers at once, so the widget has handled
  // the whole text when the loop ends.
  for (QChar c : QString::fromUtf8(utf8)) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &press);
  }
}

class OrderFormEditing : public OrderFormTest {
protected:
  // The members are built before this body runs, so blank_ already exists when the host starts to
  // serve the tariff and the session answers. What a test needs from the directory it puts into
  // directory_ itself.
  OrderFormEditing() {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
  }
  // The category list outlives the fixture, so names added by one test would otherwise still be
  // there for the next.
  ~OrderFormEditing() override { CategoryList().Clear(); }

  TfmCustomMTF5& OrderForm() { return Widget(); }
  QLineEdit& Field(const char* name) { return Control<QLineEdit>(name); }

  // Needed by tests that depend on real focus changes or keys, in contrast to TypeAndLeave, which
  // calls the exit procedure directly. The ASSERT macros return from this helper alone: after a
  // failure here the calling test still runs on. Pending events are processed before the focus is
  // checked, so what entering the field sets off has had its turn.
  void ShowWithFocusIn(const char* field) {
    Show(*blank_);
    QApplication::setActiveWindow(&Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Widget()));
    Field(field).setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &Field(field));
  }
  // The operator's text in a field, then its exit procedure; the control it names next.
  QWidget* TypeAndLeave(const char* field, const char* typed, tExitReason reason) {
    Field(field).setText(QString::fromUtf8(typed));
    // QLineEdit clears its modified flag in setText, so the flag has to be set after the text.
    // Without it the exit procedure would see a field the operator had not touched.
    Field(field).setModified(true);
    QWidget* next = nullptr;
    // No focus moves here. The procedure reports through next which control should get it, and a
    // null result means that it named none.
    OrderForm().RunExitProc(&Field(field), reason, next);
    return next;
  }
  // The look-ups by name (181 = 1) or by code the host received.
  // Whether the settlement's service numbers are known: without called phones and a B call,
  // they alone give the B number the tariff prices.
  bool KnowsServiceNumbers() {
    // Called phones could give a B number by themselves, so a test that has set them fails here
    // instead of getting a misleading answer.
    EXPECT_EQ(blank_->GetDestPhones(), "");
    return !blank_->GetBNumber().empty();
  }
  // Whether the blank's own settlement look-up is still to be made: it asks the directory.
  bool LookUpPending() {
    // Asking is not free of effects: LookupSettlement is really called, and a pending look-up is
    // made by this very check. Call it after everything else that counts requests or reads the
    // settlement.
    const size_t before = host_.RequestCount(PT_REQ_SETTLEMENTS);
    blank_->LookupSettlement();
    return host_.RequestCount(PT_REQ_SETTLEMENTS) > before;
  }
  // Counts the recorded settlement requests of one kind by the 32-bit flag at offset 181: 1 for a
  // look-up by name, 0 for one by code. The const_cast is there because BlockView takes a writable
  // pointer; the record is just read.
  size_t SettlementRequests(bool byName) const {
    size_t count = 0;
    for (const auto& record : host_.Requests(PT_REQ_SETTLEMENTS)) {
      count +=
          BlockView(const_cast<uint8_t*>(record.data()), static_cast<uint32_t>(record.size())).i32(181) ==
          (byName ? 1 : 0);
    }
    return count;
  }

  // Declared before blank_, so it is built first and destroyed last, and the directory is there
  // for as long as the blank. Tests fill its settlements and subscribers before they run an exit
  // procedure.
  Directory directory_{host_};
  std::unique_ptr<tDorvanMTF> blank_ = MakeBlank();
};

// Where a key typed in a dialog goes.
QWidget* KeyTarget(QWidget& dialog) {
  // A dialog in which nothing has taken the focus yet reports no focus widget; the key then goes
  // to the dialog itself.
  return dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
}

// The lines of the pick list that opens, then `key` pressed in it.
struct PickListWatch {
  // The driver's callback keeps a pointer to this object, so a watch must stay where it was built
  // and must exist before the action that opens the list. The lines are read before the first key,
  // because a key may close the dialog. If the list is not found, lines stays empty but the keys
  // are still sent.
  explicit PickListWatch(std::vector<Qt::Key> keys)
      : driver([this, keys](QWidget& dialog) {
          auto* list = dialog.findChild<QListWidget*>("lbItems");
          for (int i = 0; list != nullptr && i < list->count(); ++i) {
            lines.push_back(list->item(i)->text().toStdString());
          }
          // The target is looked up again for each key, since the key before it may have moved the
          // focus.
          for (Qt::Key key : keys) {
            QTest::keyClick(KeyTarget(dialog), key);
          }
        }) {}
  // Declared ahead of driver, so the callback has a live vector to fill for the driver's whole
  // life.
  std::vector<std::string> lines;
  ModalDriver driver;
};

// ---- Settlement by name ------------------------------------------------------------------------

TEST_F(OrderFormEditing, ASettlementNobodyKnowsIsReportedAndItsCodeEmptied) {
  // A code is set beforehand so that the empty one at the end shows it was cleared, not that it
  // was never there.
  blank_->SetDestCode("495");
  Show(*blank_);
  TypeAndLeave("edDestPlace", "ХОЛМЫ", erNavigate);
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Город не найден в базе данных!"});
  EXPECT_EQ(blank_->GetDestPlace(), "ХОЛМЫ");
  EXPECT_EQ(blank_->GetDestCode(), "");
}

TEST_F(OrderFormEditing, TheOnlySettlementFoundIsTakenWithoutAListForEitherReason) {
  directory_.settlements = {kTver};
  for (tExitReason reason : {erNavigate, erLeave}) {
    SCOPED_TRACE(reason);
    auto blank = MakeBlank();
    Show(*blank);
    // No list should open. If one did, Escape would close it and Opened() would report it.
    PickListWatch watch({Qt::Key_Escape});
    TypeAndLeave("edDestPlace", "ТВЕ", reason);
    EXPECT_EQ(watch.driver.Opened(), 0);
    EXPECT_EQ(blank->GetDestPlace(), "ТВЕРЬ");
    EXPECT_EQ(blank->GetDestCode(), "4822") << "the long-distance prefix is not part of the code";
    EXPECT_EQ(Field("edDestPlace").text(), Utf("ТВЕРЬ"));
    // The blank belongs to this pass of the loop, so the form has to let go of it before it is
    // destroyed.
    Form().ShowBlank(nullptr);
  }
}

TEST_F(OrderFormEditing, SeveralSettlementsArePickedFromTheirNameVariants) {
  directory_.settlements = {kMoscow, kMoscowRegion};
  Show(*blank_);
  // The list opens on its first line: two Downs reach the third, which Return takes.
  PickListWatch watch({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
  EXPECT_EQ(TypeAndLeave("edDestPlace", "МОСК", erNavigate), nullptr);
  // A line is the name padded or cut to 25 characters, a space and the code. МОСКВА has 6 letters
  // and gets 19 spaces; МОСКВА Г. has 9 and gets 16.
  const std::vector<std::string> expected = {
      "МОСКВА" + Spaces(19) + " 495", "МОСКВА Г." + Spaces(16) + " 495",
      "МОСКОВСКАЯ ОБЛАСТНАЯ ТЕРР 496", // cut to 25 characters
  };
  EXPECT_EQ(watch.lines, expected);
  // The cut affects the list line alone; the order receives the full name.
  EXPECT_EQ(blank_->GetDestPlace(), "МОСКОВСКАЯ ОБЛАСТНАЯ ТЕРРИТОРИЯ");
  EXPECT_EQ(blank_->GetDestCode(), "496");
}

TEST_F(OrderFormEditing, APercentSignListsEveryVariantOfEverySettlement) {
  directory_.settlements = {kTver, kMoscow};
  Show(*blank_);
  // Three Downs reach the fourth line, the second name of the second settlement.
  PickListWatch watch({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
  TypeAndLeave("edDestPlace", "%", erNavigate);
  // The lines follow the settlements in directory order, with the names of one settlement kept
  // together under the same code.
  const std::vector<std::string> expected = {
      "ТВЕРЬ" + Spaces(20) + " 4822",
      "КАЛИНИН" + Spaces(18) + " 4822",
      "МОСКВА" + Spaces(19) + " 495",
      "МОСКВА Г." + Spaces(16) + " 495",
  };
  EXPECT_EQ(watch.lines, expected);
  // The variant picked names its settlement, which the order takes by its first name.
  EXPECT_EQ(blank_->GetDestPlace(), "МОСКВА");
  EXPECT_EQ(blank_->GetDestCode(), "495");
}

TEST_F(OrderFormEditing, CancellingThePickListKeepsTheFocusWithTheCaretAtTheEnd) {
  directory_.settlements = {kMoscow};
  ShowWithFocusIn("edDestPlace");
  TypeText(Field("edDestPlace"), "моск");
  // The watch is set up before Tab because the pick list runs inside that key click, which returns
  // after the list has closed.
  PickListWatch watch({Qt::Key_Escape});
  QTest::keyClick(&Field("edDestPlace"), Qt::Key_Tab);
  EXPECT_EQ(watch.driver.Opened(), 1);
  EXPECT_EQ(Widget().focusWidget(), &Field("edDestPlace"));
  EXPECT_EQ(Field("edDestPlace").text(), Utf("МОСК"));
  // The field holds four letters, so position 4 is the end of the text. With nothing selected, the
  // operator's next letter extends the name instead of replacing it.
  EXPECT_EQ(Field("edDestPlace").cursorPosition(), 4);
  EXPECT_FALSE(Field("edDestPlace").hasSelectedText());
  EXPECT_EQ(blank_->GetDestPlace(), "МОСК") << "the typed place is kept";
  EXPECT_EQ(blank_->GetDestCode(), "");
}

TEST_F(OrderFormEditing, LeavingWithoutNavigatingNeverAsksAndTakesNothingOfSeveral) {
  // One settlement is enough to make several choices here: it is listed under two names, and it is
  // the names that are counted. The code 812, which belongs to neither, shows that nothing was
  // taken.
  directory_.settlements = {kMoscow};
  blank_->SetDestCode("812");
  Show(*blank_);
  PickListWatch watch({Qt::Key_Return});
  TypeAndLeave("edDestPlace", "МОСКВА", erLeave);
  EXPECT_EQ(watch.driver.Opened(), 0);
  EXPECT_EQ(blank_->GetDestPlace(), "МОСКВА");
  EXPECT_EQ(blank_->GetDestCode(), "812");
}

TEST_F(OrderFormEditing, AnUnchangedPlaceIsLookedUpAgainOnlyWithoutACode) {
  directory_.settlements = {kTver};
  blank_->SetDestPlace("ТВЕРЬ");
  blank_->SetDestCode("4822");
  Show(*blank_);
  QWidget* next = nullptr;
  // The field is left without the modified flag and with its code present, so the directory is not
  // asked.
  OrderForm().RunExitProc(&Field("edDestPlace"), erNavigate, next);
  EXPECT_EQ(SettlementRequests(true), 0u);
  // Modified but the same place with its code: still nothing to ask.
  TypeAndLeave("edDestPlace", "ТВЕРЬ", erNavigate);
  EXPECT_EQ(SettlementRequests(true), 0u);
  // The code is emptied in the field without running that field's exit procedure. The place text
  // is the same as before, yet the missing code is enough for one look-up by name, which brings
  // 4822 back.
  Field("edDestCode").clear();
  OrderForm().RunExitProc(&Field("edDestPlace"), erNavigate, next);
  EXPECT_EQ(SettlementRequests(true), 1u);
  EXPECT_EQ(blank_->GetDestCode(), "4822");
}

TEST_F(OrderFormEditing, AnEmptiedPlaceEmptiesTheDestinationAndItsServiceNumbers) {
  directory_.settlements = {kTver};
  Show(*blank_);
  TypeAndLeave("edDestCode", "4822", erNavigate);
  // The numbers must be known first, or their absence at the end would prove nothing.
  ASSERT_TRUE(KnowsServiceNumbers());
  const size_t requests = host_.RequestCount(PT_REQ_SETTLEMENTS);
  // Blanks count as an empty place. The request count taken just before shows that emptying is
  // settled without asking the directory.
  TypeAndLeave("edDestPlace", "  ", erNavigate);
  EXPECT_EQ(blank_->GetDestPlace(), "");
  EXPECT_EQ(blank_->GetDestCode(), "");
  EXPECT_FALSE(KnowsServiceNumbers());
  EXPECT_EQ(host_.RequestCount(PT_REQ_SETTLEMENTS), requests);
}

// ---- Settlement by code ------------------------------------------------------------------------

TEST_F(OrderFormEditing, ACodeNamesItsSettlementAndItsServiceNumbers) {
  directory_.settlements = {kTver};
  Show(*blank_);
  TypeAndLeave("edDestCode", "4822", erNavigate);
  EXPECT_EQ(blank_->GetDestPlace(), "ТВЕРЬ");
  EXPECT_EQ(blank_->GetDestCode(), "4822");
  EXPECT_TRUE(KnowsServiceNumbers());
  // The look-up made by the exit procedure also serves the blank, which has nothing left to ask.
  EXPECT_FALSE(LookUpPending());
  EXPECT_TRUE(host_.ShownMessages().empty());
}

TEST_F(OrderFormEditing, AnUnknownCodeIsReportedWithAnEightWhateverThePrefix) {
  directory_.settlements = {kTver};
  Show(*blank_);
  TypeAndLeave("edDestCode", "4822", erNavigate);
  ASSERT_TRUE(KnowsServiceNumbers());
  // With the prefix changed to 0 the two uses part: the request carries 0999 in the 16 bytes at
  // offset 48, while the message still shows 8999.
  host_.SetTextParam(PT_PARAM_LONG_DISTANCE_PREFIX, "0");
  TypeAndLeave("edDestCode", "999", erNavigate);
  // Copied because BlockView needs writable bytes. The last record is the look-up of 999, as the
  // one for 4822 came earlier.
  std::vector<uint8_t> asked = host_.Requests(PT_REQ_SETTLEMENTS).back();
  EXPECT_EQ(BlockView(asked.data(), static_cast<uint32_t>(asked.size())).fixedText(48, 16), "0999");
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Код \"8999\"не найден в базе данных!"});
  // A failed look-up by code keeps what was typed and leaves the old place name standing. The
  // service numbers of the old settlement are forgotten, though, and the blank's own look-up is
  // open again.
  EXPECT_EQ(blank_->GetDestCode(), "999");
  EXPECT_EQ(blank_->GetDestPlace(), "ТВЕРЬ");
  EXPECT_FALSE(KnowsServiceNumbers());
  EXPECT_TRUE(LookUpPending());
}

// ---- The B call of a changed destination -------------------------------------------------------

TEST_F(OrderFormEditing, ANewDestinationDropsTheBCallDialledToASubscriber) {
  // One row describes a B call and tells, separately for leaving the place and leaving the code,
  // whether a new destination must drop it. The two differ in just one row, the call that has no
  // channel yet.
  struct Case {
    const char* name;
    int32_t channel;
    bool incoming;
    bool serviceNumber;
    bool addressKnown;
    const char* kind;
    bool placeDrops;
    bool codeDrops;
  };
  const Case cases[] = {
      {"dialled to a subscriber", kChannelB, false, false, true, "СЛМ", true, true},
      {"no channel yet: only the code drops", -1, false, false, true, "", false, true},
      {"incoming", kChannelB, true, false, true, "", false, false},
      {"to a service number", kChannelB, false, true, true, "", false, false},
      {"kept kind ПА", kChannelB, false, false, true, "ПА", false, false},
      {"kept kind МГЛ", kChannelB, false, false, true, "МГЛ", false, false},
      {"kept kind АДАСЭ(д)", kChannelB, false, false, true, "АДАСЭ(д)", false, false},
      {"no dial address counts as a subscriber's", kChannelB, false, false, false, "", true, true},
  };
  directory_.settlements = {kTver};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCall b{kCallB, c.channel, "84951234567", c.incoming, std::nullopt};
    // In the last row the address stays unset, and the call is then treated like one dialled to a
    // subscriber.
    if (c.addressKnown) {
      b.dialAddress = DialAddressOf("84951234567", c.serviceNumber);
    }
    host_.Attach('B', b);
    host_.SetChannelText(c.channel, 2, c.kind);
    // A fresh blank for each field keeps the two results apart: both start from Moscow with 495,
    // and one field alone is changed to Tver.
    for (const char* field : {"edDestPlace", "edDestCode"}) {
      auto blank = MakeBlank();
      blank->SetDestPlace("МОСКВА");
      blank->SetDestCode("495");
      Show(*blank);
      // Showing the blank may send messages of its own, so the count starts after it and covers
      // the exit procedure alone.
      host_.Host().ClearMessages();
      TypeAndLeave(field, field == std::string("edDestPlace") ? "ТВЕРЬ" : "4822", erNavigate);
      EXPECT_EQ(host_.Count(hmDropCall),
                (field == std::string("edDestPlace") ? c.placeDrops : c.codeDrops) ? 1u : 0u)
          << field;
      Form().ShowBlank(nullptr);
    }
  }
}

TEST_F(OrderFormEditing, AfterALookUpBDialsTheFirstAddressOfItsListWithOptionZero) {
  directory_.settlements = {kTver};
  // The call is incoming, so the new destination does not drop it and it is still there to be
  // given a dial address.
  host_.Attach('B', FakeCall{kCallB, kChannelB, "84951234567", true, DialAddressOf("84951234567")});
  Show(*blank_);
  host_.Host().ClearMessages();
  TypeAndLeave("edDestCode", "4822", erNavigate);
  ASSERT_EQ(host_.Count(hmSetDialAddress), 1u);
  const auto options = host_.Host().MessagesWith(hmSetCallOption);
  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(options[0].handle, kCallB);
  // The option value is the 32-bit number at offset 9 of the message sent for B.
  BlockView option(const_cast<uint8_t*>(options[0].sent.data()),
                   static_cast<uint32_t>(options[0].sent.size()));
  EXPECT_EQ(option.i32(9), 0);
}

// ---- Subscriber --------------------------------------------------------------------------------

const Subscriber kIvanov{"1234567", "Иванов Иван Иванович", "ул. Тверская", "7", "12"};
// A house and a flat without a street: the address is left out as a whole, not shown in part.
const Subscriber kIvanova{"2223344", "Иванова Мария", "", "30", "5"};
// The phone has 14 characters, two more than its column in the list holds, and the subscriber has
// neither a name nor a flat.
const Subscriber kLongPhone{"+7-495-1234567", "", "Ленинский пр.", "30", ""};

TEST_F(OrderFormEditing, SeveralSubscribersArePickedFromPaddedLinesAndFillTheCalledParty) {
  directory_.subscribers = {kIvanov, kIvanova, kLongPhone};
  Show(*blank_);
  PickListWatch watch({Qt::Key_Return});
  TypeAndLeave("edDestName", "ИВАНОВ", erNavigate);
  // The phone is padded or cut to 12 characters and the name padded to 25, with a tab and a space
  // between columns. An empty name drops its column altogether, so in the third line the address
  // follows the phone directly.
  const std::vector<std::string> expected = {
      "1234567     \t Иванов Иван Иванович     \t ул. Тверская 7 кв. 12",
      "2223344     \t Иванова Мария            \t", // no street: no address at all
      "+7-495-12345\t Ленинский пр. 30",
  };
  EXPECT_EQ(watch.lines, expected);
  EXPECT_EQ(blank_->GetDestPhones(), "1234567");
  EXPECT_EQ(blank_->GetDestName(), "Иванов Иван Иванович");
  EXPECT_EQ(blank_->GetDestAddress(), "ул. Тверская 7 кв. 12");
}

TEST_F(OrderFormEditing, SubscriberLookUpsByCountOfRowsAndReason) {
  // A row gives what the directory answers and how the field is left. An empty phones value means
  // that no subscriber was taken, and the typed name is then checked as well.
  struct Case {
    const char* name;
    std::vector<Subscriber> rows;
    tExitReason reason;
    Qt::Key key; // in the pick list
    bool listShown;
    const char* phones; // the called phones afterwards
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"none", {}, erNavigate, Qt::Key_Return, false, "", {"Абонент не найден в базе данных!"}},
      {"one, navigating", {kIvanov}, erNavigate, Qt::Key_Return, false, "1234567", {}},
      {"one, leaving", {kIvanov}, erLeave, Qt::Key_Return, false, "1234567", {}},
      {"several, leaving: nothing taken", {kIvanov, kIvanova}, erLeave, Qt::Key_Return, false, "", {}},
      {"several, cancelled", {kIvanov, kIvanova}, erNavigate, Qt::Key_Escape, true, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directory_.subscribers = c.rows;
    auto blank = MakeBlank();
    Show(*blank);
    host_.Host().ClearMessages();
    PickListWatch watch({c.key});
    QWidget* next = TypeAndLeave("edDestName", "иванов", c.reason);
    EXPECT_EQ(watch.driver.Opened(), c.listShown ? 1 : 0);
    // A cancelled list names the same field as the next control, so the operator stays there. In
    // the other rows the procedure leaves the choice open, even when nobody was found.
    EXPECT_EQ(next, c.listShown ? &Field("edDestName") : nullptr);
    EXPECT_EQ(blank->GetDestPhones(), c.phones);
    EXPECT_EQ(host_.ShownMessages(), c.messages);
    EXPECT_EQ(host_.RequestCount(PT_REQ_SUBSCRIBERS), 1u);
    if (c.phones[0] == '\0') {
      EXPECT_EQ(blank->GetDestName(), "иванов") << "the typed name is kept";
    }
    Form().ShowBlank(nullptr);
  }
}

TEST_F(OrderFormEditing, NoSubscriberIsLookedUpWithACodeOrForTheCallersOwnName) {
  directory_.subscribers = {kIvanov};
  blank_->SetLocName("ПЕТРОВ");
  Show(*blank_);
  TypeAndLeave("edDestName", "ПЕТРОВ", erNavigate);
  EXPECT_EQ(blank_->GetDestName(), "ПЕТРОВ");
  // The code is put into the field without running its exit procedure; its presence alone stops
  // the subscriber look-up. The first name caused none because it equals the caller's.
  Field("edDestCode").setText("495");
  TypeAndLeave("edDestName", "ИВАНОВ", erNavigate);
  EXPECT_EQ(blank_->GetDestName(), "ИВАНОВ");
  EXPECT_EQ(host_.RequestCount(PT_REQ_SUBSCRIBERS), 0u);
}

// ---- Phone lists -------------------------------------------------------------------------------

TEST_F(OrderFormEditing, AProtectedPhoneListTakesOnlyNumbersAddedAfterItsComma) {
  // A B call dialled to the subscriber closes the called numbers to changes.
  host_.Attach('B', FakeCall{kCallB, kChannelB, "84951234567", false, DialAddressOf("84951234567")});
  struct Case {
    const char* name;
    std::vector<std::pair<Qt::Key, const char*>> keys;
    const char* stored;
  };
  const Case cases[] = {
      {"a number typed after the comma", {{Qt::Key_5, "5"}, {Qt::Key_6, "6"}}, "123,56"},
      {"typed and Backspaced away", {{Qt::Key_5, "5"}, {Qt::Key_Backspace, "\b"}}, "123"},
      {"the comma and the protected digits stay",
       {{Qt::Key_Backspace, "\b"}, {Qt::Key_Backspace, "\b"}},
       "123"},
      {"arrows and letters outside the tail do nothing",
       {{Qt::Key_Left, ""}, {Qt::Key_Left, ""}, {Qt::Key_7, "7"}, {Qt::Key_Backspace, "\b"}},
       "123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's own blank is replaced because ShowWithFocusIn shows blank_. The form was given
    // no blank at the end of the previous pass, so it does not hold the one destroyed here.
    blank_ = MakeBlank();
    blank_->SetDestPhones("123");
    ShowWithFocusIn("edDestPhones");
    // A read-only QLineEdit takes no typed text by itself, so the digits accepted below come from
    // the form's own handling of the keys.
    ASSERT_TRUE(Field("edDestPhones").isReadOnly());
    // Entering the field adds the comma after which new numbers go. From 123, the keys 5 and 6
    // give 123,56, while 5 and Backspace lead back to the bare comma, which is removed on leaving
    // so that 123 is stored.
    ASSERT_EQ(Field("edDestPhones").text(), "123,");
    for (const auto& [key, text] : c.keys) {
      QTest::keyClick(&Field("edDestPhones"), key, Qt::NoModifier);
    }
    QTest::keyClick(&Field("edDestPhones"), Qt::Key_Tab);
    EXPECT_EQ(blank_->GetDestPhones(), c.stored);
    EXPECT_EQ(Field("edDestPhones").text(), Utf(c.stored)) << "the trailing comma goes on leaving";
    Form().ShowBlank(nullptr);
  }
}

TEST_F(OrderFormEditing, AWritableCallingListIsStoredWithoutItsTrailingComma) {
  Show(*blank_);
  // The surrounding blanks go as well as the comma, and the field is rewritten to match what the
  // order stores.
  TypeAndLeave("edLocPhones", " 2345678, ", erNavigate);
  EXPECT_EQ(blank_->GetLocPhones(), "2345678");
  EXPECT_EQ(Field("edLocPhones").text(), "2345678");
}

// ---- Notes and services ------------------------------------------------------------------------

class OrderFormLists : public OrderFormEditing {
protected:
  // The account's allowed names come with its authorisation: two notes and a service.
  OrderFormLists() {
    // Served before the PIN is set, so that the names are ready when the order is authorised.
    host_.ServeServiceList({{1001, "ПО ВЫЗОВУ", ""}, {1002, "СРОЧНО", ""}, {20, "УВЕДОМЛЕНИЕ", ""}});
    blank_->SetPIN("1234");
  }
  QListWidget& List(const char* name) { return Control<QListWidget>(name); }
  std::vector<std::string> Items(const char* name) {
    std::vector<std::string> items;
    for (int i = 0; i < List(name).count(); ++i) {
      items.push_back(List(name).item(i)->text().toStdString());
    }
    return items;
  }
};

TEST_F(OrderFormLists, SpaceOpensTheAvailableNamesAndOkAppendsTheTickedOnes) {
  blank_->SetServNotes("СРОЧНО");
  Show(*blank_);
  std::vector<std::string> offered;
  ModalDriver driver([&](QWidget& dialog) {
    auto* list = dialog.findChild<QListWidget*>("clbItems");
    for (int i = 0; i < list->count(); ++i) {
      // A name the order already has is offered too, and unticked like the rest: the ticks say
      // what to add, not what is there.
      offered.push_back(list->item(i)->text().toStdString());
      EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
    }
    list->item(0)->setCheckState(Qt::Checked);
    list->setCurrentRow(0);
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  QTest::keyClick(&List("lbxSLNotes"), Qt::Key_Space);
  EXPECT_EQ(offered, (std::vector<std::string>{"ПО ВЫЗОВУ", "СРОЧНО"}));
  // The order keeps the names as comma-separated text in which a name containing a space is
  // quoted. The list box shows the same names without quotes, the new one at the end.
  EXPECT_EQ(blank_->GetServNotes(), "СРОЧНО,\"ПО ВЫЗОВУ\"");
  EXPECT_EQ(Items("lbxSLNotes"), (std::vector<std::string>{"СРОЧНО", "ПО ВЫЗОВУ"}));
}

TEST_F(OrderFormLists, AltDownOpensTheServicesButNotWithShift) {
  Show(*blank_);
  // The Shift combination goes first and must leave the services untouched. A driver per pass
  // gives each combination its own count of opened dialogs.
  for (Qt::KeyboardModifiers modifiers :
       {Qt::AltModifier | Qt::ShiftModifier, Qt::KeyboardModifiers(Qt::AltModifier)}) {
    ModalDriver driver([&](QWidget& dialog) {
      auto* list = dialog.findChild<QListWidget*>("clbItems");
      list->item(0)->setCheckState(Qt::Checked);
      list->setCurrentRow(0);
      QTest::keyClick(&dialog, Qt::Key_Return);
    });
    QTest::keyClick(&List("lbxServices"), Qt::Key_Down, modifiers);
    QApplication::processEvents();
    EXPECT_EQ(driver.Opened(), modifiers.testFlag(Qt::ShiftModifier) ? 0 : 1);
  }
  EXPECT_EQ(blank_->GetServices(), "УВЕДОМЛЕНИЕ");
}

TEST_F(OrderFormLists, BackspaceDeletesTheSelectedNameAndTheSelectionStaysInTheList) {
  blank_->SetServNotes("\"ПО ВЫЗОВУ\",СРОЧНО");
  ShowWithFocusIn("edLocName");
  List("lbxSLNotes").setFocus(Qt::TabFocusReason);
  // The selection made on entry may come after the focus change itself, so it is waited for.
  // Setting row 1 too early could be undone by it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return List("lbxSLNotes").currentRow() == 0; }))
      << "entering selects the first";
  List("lbxSLNotes").setCurrentRow(1);
  QTest::keyClick(&List("lbxSLNotes"), Qt::Key_Backspace);
  EXPECT_EQ(blank_->GetServNotes(), "\"ПО ВЫЗОВУ\"");
  EXPECT_EQ(List("lbxSLNotes").currentRow(), 0) << "the last one deleted: the new last is selected";
  Field("edLocName").setFocus(Qt::TabFocusReason);
  EXPECT_EQ(List("lbxSLNotes").currentRow(), -1) << "leaving clears the selection";
}

// The host releases the order while the operator ticks names in its check list, and may show
// another in its place. The names belong to the order that went away: nothing is stored, into
// either. Freed blanks wait before their memory serves another, so that a touch of the released
// one is a touch of poisoned memory under the address sanitizer.
TEST_F(OrderFormLists, NamesTickedForAnOrderReleasedMeanwhileGoNowhere) {
  blank_pool::SetReuseDelay(64);
  // Releases an order the way the host does, by its identity and not by its pointer.
  const auto release = [](uint32_t identity) {
    int32_t rc = -1;
    PT_ProcessMessage(identity, pmReleaseObject, nullptr, &rc);
  };
  for (const bool showAnother : {false, true}) {
    SCOPED_TRACE(showAnother ? "another order shown" : "the form left empty");
    // The test holds a plain pointer and does not own the order. Once the release message is sent
    // the pointer must not be used again.
    tDorvanMTF* order = CreateManagedOrder();
    ASSERT_NE(order, nullptr);
    order->SetPIN("1234");
    Show(*order);
    tDorvanMTF* other = nullptr;
    // All of this happens while the check list is open: the order goes away, another may take its
    // place, and then a name is ticked and accepted. The form therefore gets the answer after the
    // order it was asked for has gone.
    ModalDriver driver([&](QWidget& dialog) {
      release(order->Identity());
      if (showAnother) {
        // A host handle of its own keeps the second order distinct from the first.
        other = CreateManagedOrder(kHostHandle + 1);
        Show(*other);
      }
      auto* list = dialog.findChild<QListWidget*>("clbItems");
      list->item(0)->setCheckState(Qt::Checked);
      list->setCurrentRow(0);
      QTest::keyClick(&dialog, Qt::Key_Return);
    });
    QTest::keyClick(&List("lbxSLNotes"), Qt::Key_Space);
    EXPECT_EQ(driver.Opened(), 1);
    if (showAnother) {
      ASSERT_EQ(Form().Blank(), other);
      EXPECT_EQ(other->GetServNotes(), "");
      EXPECT_EQ(Items("lbxSLNotes"), std::vector<std::string>{});
      // The form lets go of the second order before it is released, so this release does not hit
      // an order on display.
      Form().ShowBlank(nullptr);
      release(other->Identity());
    } else {
      // Releasing the order on display also takes it off the form.
      EXPECT_EQ(Form().Blank(), nullptr);
    }
  }
  // The delay is shared by the whole process, so it is put back for the tests that follow.
  blank_pool::SetReuseDelay(0);
}

// ---- Category, date, duration and notes --------------------------------------------------------

TEST_F(OrderFormEditing, SpaceOnTheCategoryOffersTheListWithTheCurrentOneSelected) {
  CategoryList().Add("ОБЫЧН");
  CategoryList().Add("СРОЧН");
  CategoryList().Add("ПРАВИТ");
  blank_->SetCategory(1);
  Show(*blank_);
  // Neither a row nor the -1 Qt gives for no current row, so an unchanged value tells that the
  // dialog never opened.
  int preselected = -2;
  ModalDriver driver([&](QWidget& dialog) {
    auto* list = dialog.findChild<QListWidget*>("lbItems");
    preselected = list->currentRow();
    // Down moves from row 1 to row 2, the third name added. The field shows its text at once, and
    // the exit procedure then stores its index, 2.
    QTest::keyClick(KeyTarget(dialog), Qt::Key_Down);
    QTest::keyClick(KeyTarget(dialog), Qt::Key_Return);
  });
  QTest::keyClick(&Field("edCategType"), Qt::Key_Space);
  EXPECT_EQ(preselected, 1);
  EXPECT_EQ(Field("edCategType").text(), Utf("ПРАВИТ"));
  QWidget* next = nullptr;
  OrderForm().RunExitProc(&Field("edCategType"), erNavigate, next);
  EXPECT_EQ(blank_->GetCategory(), 2);
}

TEST_F(OrderFormEditing, TheOrderedTimeIsNeverEarlierThanTheOrderItself) {
  struct Case {
    const char* field;
    const char* typed;
    TDateTime stored;
  };
  // The order starts at 10:00 on 31.01.2024, and a row changes its date or its time, not both.
  // 30.01 gives 10:00 the day before and 08:00 gives an earlier hour: both are too early and
  // become TestNow(). 11:15 keeps the date, and 01.02 keeps 10:00.
  const Case cases[] = {
      {"meOrderDate", "30.01.2024", TestNow()},
      {"meOrderTime", "08:00", TestNow()},
      {"meOrderTime", "11:15", EncodeDateTime(2024, 1, 31, 11, 15, 0)},
      {"meOrderDate", "01.02.2024", EncodeDateTime(2024, 2, 1, 10, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    auto blank = MakeBlank();
    blank->SetProcTime(EncodeDateTime(2024, 1, 31, 10, 0, 0));
    Show(*blank);
    Field(c.field).setText(QString::fromUtf8(c.typed));
    Field(c.field).setModified(true);
    QWidget* next = nullptr;
    OrderForm().RunExitProc(&Field(c.field), erNavigate, next);
    EXPECT_EQ(blank->GetProcTime(), c.stored);
    Form().ShowBlank(nullptr);
  }
}

TEST_F(OrderFormEditing, TheDurationIsSelectedOnEntryAndStoredOnExit) {
  // The duration opens for an authorised order that could be executed.
  blank_->SetPIN("1234");
  blank_->SetDestCode("495");
  blank_->SetDestPhones("1234567");
  blank_->SetLocPhones("2345678");
  blank_->SetOrderDuration(300);
  ShowWithFocusIn("edLocName");
  Field("meZakDur").setFocus(Qt::TabFocusReason);
  // The text may be selected after the focus event has been handled, so the test waits for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Field("meZakDur").hasSelectedText(); }));
  EXPECT_EQ(Field("meZakDur").selectedText(), Field("meZakDur").displayText());
  QTest::keyClick(&Field("meZakDur"), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &Control<QListWidget>("lbxSLNotes"));
  EXPECT_EQ(Field("meZakDur").cursorPosition(), 0) << "Tab leaves the caret at the start";
  // Seconds above 59 are accepted and carried over: 2 minutes and 75 seconds are 120 + 75 = 195
  // seconds, shown again as 3 minutes 15 seconds.
  TypeAndLeave("meZakDur", "  2м.75с.", erNavigate);
  EXPECT_EQ(blank_->GetOrderDuration(), 195);
  EXPECT_EQ(Field("meZakDur").displayText(), Utf("  3м.15с.")) << "the form shows the blank's duration again";
}

TEST_F(OrderFormEditing, TheNotesAreStoredWhenTheOperatorLeavesThem) {
  ShowWithFocusIn("edLocName");
  // The notes are on the second page, and a widget on a hidden page cannot take the focus.
  Control<QTabBar>("tbsPages").setCurrentIndex(1);
  auto& notes = Control<QPlainTextEdit>("mmNotes");
  notes.setFocus(Qt::MouseFocusReason);
  TypeText(notes, "Первая");
  QTest::keyClick(&notes, Qt::Key_Return);
  TypeText(notes, "Вторая");
  EXPECT_EQ(blank_->GetMessage(), "") << "nothing stored while typing";
  // Moving the focus away is what stores the text. The line break typed with Return reaches the
  // order as a carriage return and a line feed.
  Control<QTabBar>("tbsPages").setFocus(Qt::TabFocusReason);
  EXPECT_EQ(blank_->GetMessage(), "Первая\r\nВторая");
}

} // namespace
} // namespace pt::test
