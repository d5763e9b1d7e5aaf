// The external-card order form under a real X server: what the operator types with the
// keyboard (xdotool, through XTest) reaches the fields and the blank.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include "CyrillicKeys.h"
#include "forms/OrderFormFixture.h"
#include "frame/ObjectManager.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

// Runs xdotool, never waiting on it for long.
void Xdotool(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start("xdotool", arguments);
  ASSERT_TRUE(xdotool.waitForFinished(10000)) << "xdotool did not finish";
  ASSERT_EQ(xdotool.exitCode(), 0) << "xdotool";
}

class OrderFormKeys : public OrderFormTest {
protected:
  OrderFormKeys() {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
    // An operator at work: he may print.
    host_.SetParam(PT_PARAM_OPERATOR, 7);
  }
  // Shows the order and gives its window the keyboard.
  void ShowActive(tRMTBlank& blank) {
    Show(blank);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget()));
    Widget().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Widget()));
  }
  QLineEdit& Field(const char* name) { return Control<QLineEdit>(name); }
  // An order whose every field is open: authorised, with both parties' numbers.
  void FillOpenOrder(tDorvanMTF& order) {
    order.SetDestPlace("МОСКВА");
    order.SetDestCode("495");
    order.SetDestPhones("1234567");
    order.SetLocPhones("2345678");
    order.SetPIN("1234");
  }
  bool FocusOn(const char* name) {
    QWidget* control = Widget().findChild<QWidget*>(QString::fromLatin1(name));
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }, 2000);
  }
  // Presses `key` and answers the question it brings with `answer` once that has the keyboard;
  // the question's text.
  QString PressAndAnswer(const char* key, const char* answer) {
    bool answered = false;
    QString text;
    QPointer<QWidget> asked; // until the question is gone
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog != nullptr && !answered && dialog->isActiveWindow()) {
        answered = true;
        asked = dialog;
        if (const auto* message = dialog->findChild<QLabel*>("Message"))
          text = message->text();
        Xdotool({"key", answer});
      }
    });
    watch.start();
    Xdotool({"key", key});
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000)) << "no question for " << key;
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked == nullptr || !asked->isVisible(); }, 10000))
        << "the question stayed";
    return text;
  }
  // The captions of the menu's items the operator can see.
  static QStringList ShownItems(const QMenu& menu) {
    QStringList shown;
    for (const QAction* item : menu.actions())
      if (item->isVisible() && !item->isSeparator())
        shown << item->text();
    return shown;
  }
  QString FocusName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
  }

  DuplicateRecorder order_{kHostHandle, 0, kKeyHigh, kKeyLow, folder_ / "pt_Dorvan.so"};
};

TEST_F(OrderFormKeys, APinTypedAndLeftWithTabReachesTheBlankAndSendsTheOperatorToTheCode) {
  order_.SetServices("УВЕДОМЛЕНИЕ");
  ShowActive(order_);
  ASSERT_EQ(QApplication::focusWidget(), &Field("edPIN")) << "a new order starts at its PIN";
  Xdotool({"type", "--delay", "20", "12ab"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return Field("edPIN").text() == "12AB"; }))
      << Field("edPIN").text().toStdString();
  Xdotool({"key", "Tab"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &Field("edDestCode"); }));
  EXPECT_EQ(order_.GetPIN(), "12AB");
  EXPECT_EQ(order_.GetServices(), "") << "a new account drops the old one's services";
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_AUTHORIZE), 1u);

  // With a code typed, Tab follows the tab order.
  Xdotool({"type", "--delay", "20", "495"});
  Xdotool({"key", "Tab"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &Field("edDestPhones"); }));
  EXPECT_EQ(Field("edDestCode").text(), "495");
}

TEST_F(OrderFormKeys, InsertOnAnOrderWithMoneyTakenAsksWhetherToArchiveAndEscSaysNo) {
  order_.SetPIN("1234");
  order_.SetBSum(10000);
  ShowActive(order_);
  const QString text = PressAndAnswer("Insert", "Escape");
  EXPECT_EQ(text, QString::fromUtf8(
                      "После дублирования текущий\r\n бланк будет архивирован! \r\n        Продолжить?"));
  EXPECT_TRUE(order_.kinds.empty());
}

// Every "&" accelerator of the main page, read from the focus it gives.
struct Accelerator {
  const char* key; // as xdotool names it
  const char* target;
};
constexpr Accelerator kAccelerators[] = {
    {"alt+1", "edDestPlace"},
    {"alt+2", "edDestPhones"},
    {"alt+Cyrillic_a", "edDestAddress"},
    {"alt+3", "edPIN"},
    {"alt+4", "edLocPhones"},
    {"alt+7", "meOrderDate"},
    {"alt+8", "meOrderTime"},
    {"alt+9", "meZakDur"},
    {"alt+Cyrillic_o", "lbxSLNotes"},
    {"alt+Cyrillic_u", "lbxServices"},
    // The right Alt, which the layout makes AltGr, on keys it types nothing else on.
    {"ISO_Level3_Shift+1", "edDestPlace"},
    {"ISO_Level3_Shift+2", "edDestPhones"},
    {"ISO_Level3_Shift+4", "edLocPhones"},
    {"ISO_Level3_Shift+9", "meZakDur"},
    {"ISO_Level3_Shift+Cyrillic_a", "edDestAddress"},
    {"ISO_Level3_Shift+Cyrillic_o", "lbxSLNotes"},
};
// The main page's fields in their tab order.
constexpr const char* kMainFields[] = {
    "edDestPlace", "edDestCode",  "edDestPhones", "edDestName", "edDestAddress", "edPIN",      "edLocPhones",
    "edLocName",   "meOrderDate", "meOrderTime",  "meZakDur",   "lbxSLNotes",    "lbxServices"};

// The texts of every edit of the form, to see that no key put its character anywhere (a
// phone list's comma after its protected numbers is the field's own).
std::map<QString, QString> EditTexts(QWidget& form) {
  std::map<QString, QString> texts;
  for (const QLineEdit* edit : form.findChildren<QLineEdit*>()) {
    QString text = edit->text();
    if (text.endsWith(','))
      text.chop(1);
    texts[edit->objectName()] = text;
  }
  return texts;
}

TEST_F(OrderFormKeys, EveryAcceleratorMovesTheFocusFromEveryFieldAndTypesNothing) {
  FillOpenOrder(order_);
  ShowActive(order_);
  const std::map<QString, QString> before = EditTexts(Widget());
  for (const char* from : kMainFields) {
    for (const Accelerator& accelerator : kAccelerators) {
      SCOPED_TRACE(std::string(accelerator.key) + " from " + from);
      Widget().findChild<QWidget*>(QString::fromLatin1(from))->setFocus(Qt::OtherFocusReason);
      ASSERT_TRUE(FocusOn(from)) << FocusName().toStdString();
      Xdotool({"key", accelerator.key});
      EXPECT_TRUE(FocusOn(accelerator.target)) << "the focus is in " << FocusName().toStdString();
    }
  }
  EXPECT_EQ(EditTexts(Widget()), before);
}

// Another keyboard layout while it lives; the one before it (with the keys made for the
// Cyrillic letters) when it goes. The form reads the new layout before the next key: the
// server reports the change to it before any key typed afterwards.
class KeyboardLayout {
public:
  explicit KeyboardLayout(const QStringList& setxkbmap) {
    saved_.open();
    Run("xkbcomp", {"-xkb", Display(), saved_.fileName()});
    Run("setxkbmap", setxkbmap);
  }
  ~KeyboardLayout() { Run("xkbcomp", {saved_.fileName(), Display()}); }
  KeyboardLayout(const KeyboardLayout&) = delete;
  KeyboardLayout& operator=(const KeyboardLayout&) = delete;

private:
  static QString Display() { return qEnvironmentVariable("DISPLAY"); }
  static void Run(const char* tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(10000)) << tool << " did not finish";
    EXPECT_EQ(process.exitCode(), 0) << tool << ": " << process.readAllStandardError().toStdString();
  }
  QTemporaryFile saved_;
};

// Where the layout gives the key a character of its own under AltGr, the operator typed that
// character, as in every other program: it goes into the field. The left Alt stays Alt.
TEST_F(OrderFormKeys, OnALayoutWhereAltGrTypesACharacterTheKeyTypesIt) {
  const KeyboardLayout intl({"-layout", "us(altgr-intl),ru", "-option", "lv3:ralt_switch"});
  FillOpenOrder(order_);
  ShowActive(order_);
  const struct {
    const char* key;
    const char* focus;     // where the focus is afterwards
    const char* addressed; // the address field's text afterwards
  } cases[] = {{"ISO_Level3_Shift+1", "edDestAddress", "¹"},
               {"ISO_Level3_Shift+2", "edDestAddress", "¹²"},
               {"alt+2", "edDestPhones", "¹²"}};
  Field("edDestAddress").setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(FocusOn("edDestAddress"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Xdotool({"key", c.key});
    EXPECT_TRUE(FocusOn(c.focus)) << "the focus is in " << FocusName().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] {
      return Field("edDestAddress").text() == QString::fromUtf8(c.addressed);
    })) << Field("edDestAddress").text().toStdString();
  }
  Form().ShowBlank(nullptr);
}

TEST_F(OrderFormKeys, TheMenuKeyAndShiftF10InAnEditOpenTheBlanksMenu) {
  FillOpenOrder(order_);
  ShowActive(order_);
  const struct {
    const char* field;
    const char* key;
  } cases[] = {{"edDestName", "Menu"},   {"edDestName", "shift+F10"}, {"meOrderDate", "Menu"},
               {"edDestPhones", "Menu"}, {"edPIN", "shift+F10"},      {"lbxServices", "Menu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in " + c.field);
    Widget().findChild<QWidget*>(QString::fromLatin1(c.field))->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(FocusOn(c.field));
    Xdotool({"key", c.key});
    QWidget* popup = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (popup = QApplication::activePopupWidget()) != nullptr; }, 3000))
        << "no menu opened";
    EXPECT_EQ(popup->objectName(), "BlankMenu");
    // No toolkit menu with its English commands.
    for (const QAction* action : popup->actions())
      EXPECT_FALSE(action->text().contains("Undo") || action->text().contains("Paste"))
          << action->text().toStdString();
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }, 3000));
  }
}

TEST_F(OrderFormKeys, AnOrderClosedFromTheFormStaysInViewTakingNoKeyWithOnlyPrintInItsMenu) {
  const struct {
    const char* command;
    int32_t status;
  } cases[] = {{"End", bsArchived}, {"Delete", bsAnnulled}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    DuplicateRecorder order{kHostHandle, 0, kKeyHigh, kKeyLow, folder_ / "pt_Dorvan.so"};
    FillOpenOrder(order);
    ShowActive(order);
    PressAndAnswer(c.command, "Return");
    ASSERT_EQ(order.GetStatus(), c.status);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Widget().isVisible() && Form().Blank() == &order; }, 3000))
        << "the closed order is no longer in view";
    Widget().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Widget()));
    const std::string saved = order.SaveToText();
    for (const Accelerator& accelerator : kAccelerators) {
      Xdotool({"key", accelerator.key});
      Xdotool({"type", "--delay", "10", "77"});
      Xdotool({"key", "Tab"});
    }
    Xdotool({"key", "alt+Cyrillic_a", "BackSpace", "BackSpace"});
    QTest::qWait(100);
    Form().StoreToBlank();
    EXPECT_EQ(order.SaveToText(), saved);

    Xdotool({"key", "Pause"});
    QWidget* popup = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (popup = QApplication::activePopupWidget()) != nullptr; }, 3000));
    EXPECT_EQ(ShownItems(*static_cast<QMenu*>(popup)), QStringList{QString::fromUtf8("Печать")});
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }, 3000));
    Form().ShowBlank(nullptr);
  }
}

// Asks the blank, as the host does, to take a change of its talk.
void Report(uint32_t identity, uint32_t code) {
  int32_t rc = -1;
  ASSERT_EQ(PT_ProcessMessage(identity, code, nullptr, &rc), 1);
  ASSERT_EQ(rc, PT_OK);
}

TEST_F(OrderFormKeys, TheTalkLocksAndFreesTheFieldsTheMomentTheHostReportsIt) {
  tDorvanMTF* order = CreateManagedOrder();
  ASSERT_NE(order, nullptr);
  FillOpenOrder(*order);
  ShowActive(*order);
  auto states = [&] {
    return std::vector<bool>{Field("edDestPlace").isEnabled(),
                             Field("meOrderDate").isEnabled(),
                             Field("meOrderTime").isEnabled(),
                             Field("meZakDur").isEnabled(),
                             Control<QListWidget>("lbxSLNotes").isEnabled(),
                             Control<QListWidget>("lbxServices").isEnabled()};
  };
  ASSERT_EQ(states(), std::vector<bool>(6, true));
  // Place, date, time, duration, notes, services: each step reported, nothing else refreshed.
  const struct {
    const char* step;
    std::function<void()> arrange;
    uint32_t report;
    std::vector<bool> states;
  } steps[] = {
      {"the talk starts",
       [&] { host_.SetConnection(scene::kConnection, 1); },
       pmTalkStarted,
       {true, false, false, false, false, false}},
      {"its first second is counted",
       [&] { order->SetTalkDuration(1); },
       pmTick,
       {false, false, false, false, false, false}},
      // A talked order executes no more: its duration stays as it is.
      {"the talk stops",
       [&] { host_.SetConnection(scene::kConnection, 0); },
       pmTalkStopped,
       {false, false, false, false, true, true}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.arrange();
    Report(order->Identity(), step.report);
    EXPECT_EQ(states(), step.states);
  }
  Form().ShowBlank(nullptr);
}

TEST_F(OrderFormKeys, AnnullingAnOrderWithATalkShowsThatRefusalWithOrWithoutAnAccessNumber) {
  for (const std::string number : {"0800123", ""}) {
    SCOPED_TRACE("access number \"" + number + "\"");
    SetAccessNumber(number);
    DuplicateRecorder order{kHostHandle, 0, kKeyHigh, kKeyLow, folder_ / "pt_Dorvan.so"};
    FillOpenOrder(order);
    order.SetTalkDuration(30);
    ShowActive(order);
    host_.Host().ClearMessages();
    PressAndAnswer("Delete", "Return");
    EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Нельзя аннулировать бланки с разговором!"});
    EXPECT_NE(order.GetStatus(), bsAnnulled);
    Form().ShowBlank(nullptr);
  }
}

TEST_F(OrderFormKeys, TheFormKeepsItsPlaceThroughARefusalAndAnotherOrderAndStaysWhollyOnTheScreen) {
  FillOpenOrder(order_);
  order_.SetTalkDuration(30);
  ShowActive(order_);
  const QPoint given(560, 40); // where the host put it, beside its queues
  Widget().move(given);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Widget().pos() == given; }));
  PressAndAnswer("Delete", "Return"); // refused: the order is shown again
  ASSERT_EQ(host_.ShownMessages().size(), 1u);
  EXPECT_EQ(Widget().pos(), given) << "after a refusal";
  DuplicateRecorder copy{kHostHandle + 1, 0, kKeyHigh, kKeyLow, folder_ / "pt_Dorvan.so"};
  Show(copy); // as a duplicate comes into the form
  EXPECT_EQ(Widget().pos(), given) << "after another order";

  // Put partly past the edge of a 1024 x 768 screen, it comes back onto it when shown.
  Form().ShowBlank(nullptr);
  Widget().move(900, 600);
  Show(order_);
  const QRect screen = Widget().screen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(1024, 768));
  EXPECT_TRUE(screen.contains(Widget().frameGeometry()))
      << Widget().frameGeometry().x() << "," << Widget().frameGeometry().y();
  Form().ShowBlank(nullptr);
}

TEST_F(OrderFormKeys, AHostMessageAfterAConfirmationClosesWithEnterAndTheFormHasTheKeyboardAgain) {
  // The host shows the plug-in's messages as the workstation does: a box over its window.
  QWidget hostWindow;
  hostWindow.setGeometry(0, 0, 300, 200);
  hostWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&hostWindow));
  QPointer<QMessageBox> box;
  host_.Host().Serve(hmShowMessage, [&](uint32_t, BlockView*) {
    box = new QMessageBox(QMessageBox::Information, "host", "message", QMessageBox::Ok, &hostWindow);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return true;
  });
  FillOpenOrder(order_);
  order_.SetTalkDuration(30);
  ShowActive(order_);
  Field("edDestName").setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(FocusOn("edDestName"));
  PressAndAnswer("Delete", "Return"); // refused: the order has a talk
  ASSERT_TRUE(QTest::qWaitFor([&] { return box != nullptr && box->isVisible(); }, 3000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->isActiveWindow(); }, 3000)) << "the message has no keyboard";
  Xdotool({"key", "Return"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return box == nullptr || !box->isVisible(); }, 3000))
      << "Enter did not close the message";
  EXPECT_TRUE(QTest::qWaitFor([&] { return Widget().isActiveWindow(); }, 3000)) << "the form has no keyboard";
  // In the control the refusal's new showing of the order gave it.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return QApplication::focusWidget() != nullptr && QApplication::focusWidget() == Widget().focusWidget();
  })) << FocusName().toStdString();
  Form().ShowBlank(nullptr);
}

} // namespace
} // namespace pt::test

int main(int argc, char** argv) {
  // The operator's keyboard: an English and a Russian layout, the right Alt as AltGr.
  if (std::system("setxkbmap -layout us,ru -option lv3:ralt_switch") != 0) {
    std::fprintf(stderr, "setxkbmap failed\n");
    return 1;
  }
  // Keys of their own for the Cyrillic accelerators, before the application reads the keyboard.
  const tCyrillicKeys cyrillic;
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
