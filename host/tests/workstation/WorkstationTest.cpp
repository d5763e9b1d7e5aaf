// The operator workstation through its real windows under a real X server (the test's
// own Xvfb), keys sent through the X server (xdotool, XTest) where its keymap has them:
// sign in, a new order typed into the module's form, executed, both calls,
// a talk on the fast clock, hang-up, archive, the closed queue, the database, and the
// print preview saved as a PDF read back with pdftotext. With PT_SCREENS_DIR set it also
// writes the workstation's screenshots there.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <csignal>
#include <cstdlib>
#include <memory>

#include "core/store/OrderOwners.h"
#include "core/store/Store.h"
#include "core/host/Host.h"
#include "core/desk/OrderBook.h"
#include "workstation/CallPanel.h"
#include "workstation/QueueModel.h"
#include "workstation/TraceDock.h"
#include "workstation/Workstation.h"
#include "workstation/WorkstationWindow.h"
#include "../TestFolders.h"

namespace pthost {
namespace {

constexpr int kFastSecondMs = 2;
constexpr int kWaitMsForTools = 10000;

// Runs xdotool (XTest), never waiting on it for long.
void Xdotool(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start("xdotool", arguments);
  ASSERT_TRUE(xdotool.waitForFinished(kWaitMsForTools)) << "xdotool did not finish";
  ASSERT_EQ(xdotool.exitCode(), 0) << "xdotool " << arguments.join(' ').toStdString();
}
constexpr int kWaitMs = 20000;

// Presses Enter in every modal dialog of the module that opens meanwhile: the operator
// takes the default answer.
class DefaultAnswers {
public:
  DefaultAnswers() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr || qobject_cast<QFileDialog*>(dialog) != nullptr)
        return;
      texts_ << dialog->windowTitle();
      QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog, Qt::Key_Return);
    });
    timer_.start(20);
  }
  [[nodiscard]] const QStringList& Texts() const { return texts_; }

private:
  QTimer timer_;
  QStringList texts_;
};

class WorkstationRun : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    db_ = OpenStore(folder_.filePath("orders.db").toStdString());
    station_ = std::make_unique<Workstation>(*db_, pthost::testing::PrivateModule(), 0, StartTime());
    Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
  }
  void TearDown() override {
    station_.reset();
    db_.reset();
  }

  // The clock the test sets: a weekday morning, in day tariff, unless a test says otherwise.
  [[nodiscard]] virtual DateTime StartTime() const { return EncodeDateTime(2024, 1, 31, 10, 0, 0); }

  WorkstationWindow& Window() { return station_->Window(); }
  Host& GetHost() { return station_->GetHost(); }
  template <class T> T& Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    if (child == nullptr)
      throw std::runtime_error(std::string("no widget ") + name);
    return *child;
  }
  QWidget* Form() {
    QWidget* form = QWidget::find(static_cast<WId>(Window().Desk().FormWindow()));
    return form != nullptr ? form->window() : nullptr;
  }
  void Click(QWidget& widget) {
    ASSERT_TRUE(widget.isEnabled()) << widget.objectName().toStdString() << " is disabled";
    QTest::mouseClick(&widget, Qt::LeftButton);
  }
  void ClickButton(const char* name) { Click(Child<QPushButton>(Window(), name)); }
  void ClickToolAction(const char* name) {
    QAction& action = Child<QAction>(Window(), name);
    QWidget* button = Child<QToolBar>(Window(), "tbOrders").widgetForAction(&action);
    ASSERT_NE(button, nullptr);
    Click(*button);
  }
  // Gives the X server's keyboard focus to a top-level window and waits until Qt has it too:
  // without a window manager, a closed pick list leaves the X focus where the server reverts
  // it, which need not be the window Qt still calls active.
  void FocusAtX(QWidget* window) {
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, kWaitMs))
        << "a dialog stayed open";
    Xdotool({"windowfocus", "--sync", QString::number(window->winId())});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  // Types into a field of the module's form and leaves it with Tab, as an operator does.
  void Type(const char* field, const QString& text) {
    QWidget& edit = Child<QWidget>(*Form(), field);
    FocusAtX(Form());
    QTest::mouseClick(&edit, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.hasFocus(); }, 2000)) << field << " takes no focus";
    bool ascii = true;
    for (const QChar letter : text)
      ascii = ascii && letter.unicode() < 0x80;
    if (ascii) {
      // Real keys through the X server, as a keyboard sends them.
      Xdotool({"type", "--delay", "30", text});
      Xdotool({"key", "Tab"});
    } else {
      // Xvfb's keymap has no Cyrillic keys (xdotool's remapping arrives as blanks): the
      // letters go to the field as key presses carrying their text.
      for (const QChar letter : text) {
        QTest::sendKeyEvent(QTest::Press, &edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
      }
      QTest::keyClick(&edit, Qt::Key_Tab);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit.hasFocus(); }, kWaitMs)) << field << " kept the keyboard";
    const auto* line = qobject_cast<QLineEdit*>(&edit);
    ASSERT_NE(line, nullptr) << field;
    EXPECT_TRUE(line->text().startsWith(text, Qt::CaseInsensitive))
        << field << ": " << line->text().toStdString();
  }
  // Whether this run writes the screenshots (one run of the walk does).
  [[nodiscard]] virtual bool TakesScreens() const { return true; }
  void Screenshot(const char* name, QWidget* only = nullptr) {
    const char* folder = std::getenv("PT_SCREENS_DIR");
    if (folder == nullptr || *folder == '\0' || !TakesScreens())
      return;
    QTest::qWait(200);
    const QPixmap shot = only != nullptr ? only->grab() : QGuiApplication::primaryScreen()->grabWindow(0);
    ASSERT_TRUE(shot.save(QString::fromUtf8(folder) + "/" + name)) << name;
  }
  void SignIn(int seat) {
    auto* dialog = Window().findChild<QDialog*>("SignInDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QSpinBox& seatBox = Child<QSpinBox>(*dialog, "edSeat");
    seatBox.selectAll();
    QTest::keyClicks(&seatBox, QString::number(seat));
    QTest::keyClick(&seatBox, Qt::Key_Return);
  }

  void SignInAtSeatOne() {
    Window().BeginSignIn();
    SignIn(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().SignedIn().has_value(); }, kWaitMs));
  }
  // F2 where the keyboard is (the workstation's window, or the form, which offers it to the
  // host): a new order in the module's form, which then gets the keyboard.
  void NewOrderInForm() {
    const int64_t before = Window().Desk().CurrentOrder();
    QWidget* form = Form();
    const bool inForm = form != nullptr && QApplication::activeWindow() == form;
    FocusAtX(inForm ? form : &Window());
    Xdotool({"key", "F2"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Window().Desk().CurrentOrder() != before && Form() != nullptr && Form()->isVisible(); },
        kWaitMs))
        << "order " << Window().Desk().CurrentOrder() << ", window " << Window().Desk().FormWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form()));
    FocusAtX(Form());
  }

  // The workstation's message box once it is on the screen (none after the wait).
  QMessageBox* ShownMessageBox() {
    QMessageBox* box = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          box = Window().findChild<QMessageBox*>("MessageBox");
          return box != nullptr && box->isVisible();
        },
        kWaitMs);
    return shown ? box : nullptr;
  }
  // The order picked in the queues with the mouse, then F3.
  void OpenWithF3(int64_t order) {
    FocusAtX(&Window());
    QTableView& view = Window().QueueView();
    const QueueModel& queues = Window().Queues();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(queues.index(queues.RowOfOrder(order), QueueModel::Number)).center());
    Xdotool({"key", "F3"});
  }

  // The typical order typed into the form; the form's look-ups may offer a pick list: the
  // operator takes the first line.
  void TypeTheTypicalOrder() {
    DefaultAnswers answers;
    Type("edPIN", "1111");
    // The account the PIN names, in the status bar as soon as the blank asked for it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Child<QLabel>(Window(), "lblBalance").text().startsWith("Счёт 1111 "); }, kWaitMs))
        << Child<QLabel>(Window(), "lblBalance").text().toStdString();
    Type("edDestPlace", "Москва");
    if (Child<QLineEdit>(*Form(), "edDestCode").text().isEmpty())
      Type("edDestCode", "495");
    Type("edDestPhones", "1234567");
    Type("edDestName", "Иванов Иван Иванович");
    Type("edLocPhones", "3451234");
    Type("edLocName", "Петров Пётр Петрович");
  }
  // PgUp in the form executes the order; then A dialled and answered, B dialled from the
  // blank's list and answered: the parties talk.
  void ExecuteAndConnect(int64_t order) {
    {
      DefaultAnswers answers;
      FocusAtX(Form());
      Xdotool({"key", "Prior"});
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            const QueueRow* row = Window().Queues().RowAt(Window().Queues().RowOfOrder(order));
            return row != nullptr && row->status == 2;
          },
          kWaitMs))
          << "not executed; dialogs: " << answers.Texts().join(" | ").toStdString();
    }
    ClickButton("btnDialA");
    ClickButton("btnAnswerA");
    EXPECT_GT(Child<QComboBox>(Window(), "cbxDialB").count(), 0) << "B's dial list";
    ClickButton("btnDialB");
    ClickButton("btnAnswerB");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Child<QLabel>(Window(), "lblTalk").text().startsWith("Разговор"); }, kWaitMs));
  }
  // A signed-in operator's typical order, talking for `seconds` on the fast clock.
  int64_t TalkingOrder(int seconds) {
    SignInAtSeatOne();
    NewOrderInForm();
    const int64_t order = Window().Desk().CurrentOrder();
    TypeTheTypicalOrder();
    ExecuteAndConnect(order);
    Window().Clock().RunFor(seconds, kFastSecondMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Window().Clock().Running(); }, kWaitMs));
    return order;
  }
  // After the workstation went mid-talk: the order is back in the open queue with its talk,
  // and a workstation that takes it and archives it charges the talk.
  void ExpectTheTalkKeptAndChargedByTheNextArchive(int64_t order, const std::string& talk) {
    Statement stored = db_->Prepare("SELECT queue, saved_state FROM orders WHERE id = ?1");
    stored.Bind(1, order);
    ASSERT_TRUE(stored.Step());
    EXPECT_EQ(stored.Text(0), "open") << "nobody serves the order any more";
    EXPECT_NE(stored.Text(1).find("\r\n22=" + talk + "\r\n"), std::string::npos) << stored.Text(1);
    EXPECT_NE(stored.Text(1).find("\r\n21=20240131"), std::string::npos) << "the talk has ended";
    station_ = std::make_unique<Workstation>(*db_, pthost::testing::PrivateModule(), 0, StartTime());
    SignInAtSeatOne();
    Window().Desk().Open(order);
    Window().CloseOrder(pmArchive);
    EXPECT_EQ(OrderAccount(GetHost(), order)->balance, 494 * kMoneyUnit) << "the 10 s talk costs 6.00";
  }

  QTemporaryDir folder_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<Workstation> station_;
};

// The walk at a time of day, and the sums the demo tariff charges then for 45 and 90 seconds
// (its night price, 22:00 to 08:00, is half the day's).
struct WalkTime {
  const char* name;
  DateTime start;
  const char* halfTalkSum;
  const char* sum;
  Money balanceAfter;
};

class WorkstationWalk : public WorkstationRun, public ::testing::WithParamInterface<WalkTime> {
protected:
  [[nodiscard]] DateTime StartTime() const override { return GetParam().start; }
  [[nodiscard]] bool TakesScreens() const override { return std::string(GetParam().name) == "Morning"; }
};

INSTANTIATE_TEST_SUITE_P(At, WorkstationWalk,
                         ::testing::Values(WalkTime{"Morning", EncodeDateTime(2024, 1, 31, 10, 0, 0), "6.00",
                                                    "12.00", 488 * kMoneyUnit},
                                           // The talk runs past midnight.
                                           WalkTime{"OneMinuteToMidnight",
                                                    EncodeDateTime(2024, 1, 31, 23, 59, 0), "3.00", "6.00",
                                                    494 * kMoneyUnit},
                                           WalkTime{"Night", EncodeDateTime(2024, 2, 1, 3, 0, 0), "3.00",
                                                    "6.00", 494 * kMoneyUnit}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WorkstationWalk, AnOrderTakenCalledTalkedArchivedAndPrintedThroughTheWindows) {
  const WalkTime& when = GetParam();
  // Sign-in: the seat must be the operator's own.
  Window().BeginSignIn();
  SignIn(7);
  EXPECT_EQ(Child<QLabel>(Window(), "lblSignInError").text(), "Оператор не работает на этом месте");
  EXPECT_FALSE(Window().SignedIn());
  SignIn(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window().SignedIn().has_value(); }, kWaitMs));
  EXPECT_EQ(Window().SignedIn()->id, 21);
  EXPECT_EQ(GetHost().IntParam(PT_PARAM_OPERATOR), 21);

  // F2: a new order in the module's form beside the queues.
  NewOrderInForm();
  const QRect area(Child<QWidget>(Window(), "FormArea").mapToGlobal(QPoint(0, 0)),
                   Child<QWidget>(Window(), "FormArea").size());
  EXPECT_TRUE(area.contains(Form()->geometry().topLeft())) << "the form stands beside the queues";
  const int64_t order = Window().Desk().CurrentOrder();
  ASSERT_NE(order, 0);

  TypeTheTypicalOrder();
  EXPECT_EQ(Child<QLineEdit>(*Form(), "edDestCode").text(), "495");
  Screenshot("workstation_new_order.png");
  ExecuteAndConnect(order);

  // 90 seconds on the fast clock, with a look half-way.
  Window().Clock().RunFor(45, kFastSecondMs);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().Clock().Running(); }, kWaitMs));
  EXPECT_EQ(Child<QLabel>(Window(), "lblTalk").text(), "Разговор 0:45");
  const QueueModel& talking = Window().Queues();
  EXPECT_EQ(
      talking.data(talking.index(talking.RowOfOrder(order), QueueModel::Sum), Qt::DisplayRole).toString(),
      when.halfTalkSum)
      << "the queues show the running sum";
  EXPECT_TRUE(Child<QLabel>(Window(), "lblBalance")
                  .text()
                  .endsWith(QStringLiteral("за разговор ") + when.halfTalkSum))
      << Child<QLabel>(Window(), "lblBalance").text().toStdString();
  Screenshot("workstation_talk.png");
  Screenshot("workstation_call_panel.png", &Window().Calls());
  Window().Clock().RunFor(45, kFastSecondMs);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().Clock().Running(); }, kWaitMs));
  EXPECT_EQ(Child<QLabel>(Window(), "lblTalk").text(), "Разговор 1:30");

  ClickButton("btnHangUpA");
  ClickToolAction("actArchive");

  // Among today's closed orders with its sum, and so in the database.
  const int row = Window().Queues().RowOfOrder(order);
  ASSERT_GE(row, 0);
  const QueueModel& queues = Window().Queues();
  EXPECT_EQ(queues.data(queues.index(row, QueueModel::Queue), Qt::DisplayRole).toString(), "Закрытые");
  EXPECT_EQ(queues.data(queues.index(row, QueueModel::Sum), Qt::DisplayRole).toString(), when.sum);
  EXPECT_EQ(queues.data(queues.index(row, QueueModel::Status), Qt::DisplayRole).toString(), "Архив");
  // The called party the order names, not the card service's number its B call went to.
  EXPECT_EQ(queues.data(queues.index(row, QueueModel::Called), Qt::DisplayRole).toString().toUpper(),
            "МОСКВА (1234567)");
  Statement stored = GetHost().Db().Prepare(
      "SELECT queue, status, total_sum, saved_state IS NOT NULL, order_no FROM orders WHERE id = ?1");
  stored.Bind(1, order);
  ASSERT_TRUE(stored.Step());
  EXPECT_EQ(stored.Text(0), "closed");
  EXPECT_EQ(stored.Int(1), 5);
  EXPECT_EQ(stored.Int(2), 500 * kMoneyUnit - when.balanceAfter);
  EXPECT_EQ(stored.Int(3), 1);
  const QString orderNo = QString::number(stored.Int(4));
  EXPECT_EQ(OrderAccount(GetHost(), order)->balance, when.balanceAfter);
  EXPECT_TRUE(Child<QLabel>(Window(), "lblBalance")
                  .text()
                  .contains(QString::fromStdString(FormatMoney(when.balanceAfter))));

  // The blank's print request (its menu's "Печать") opens the preview.
  {
    DefaultAnswers answers;
    FocusAtX(Form());
    Xdotool({"key", "Pause"});
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          return menu != nullptr;
        },
        kWaitMs));
    QAction* print = menu->findChild<QAction*>("miPrint");
    if (print == nullptr)
      for (QAction* action : menu->actions())
        if (action->objectName() == "miPrint")
          print = action;
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(print).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().LastPreview() != nullptr; }, kWaitMs));
  }
  PrintPreview& preview = *Window().LastPreview();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  EXPECT_TRUE(preview.Text().contains(orderNo));
  Screenshot("workstation_print_preview.png", &preview);

  // "Save as PDF": the file dialog answered as an operator types a name.
  const QString pdf = folder_.filePath("order.pdf");
  QTimer::singleShot(300, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr)
      return;
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (name != nullptr) {
      name->clear();
      QTest::keyClicks(name, pdf);
      QTest::keyClick(name, Qt::Key_Return);
    }
  });
  ClickButton("btnSavePdf");
  ASSERT_TRUE(QFileInfo::exists(pdf));
  QProcess pdftotext;
  pdftotext.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(kWaitMs));
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  EXPECT_TRUE(text.contains(orderNo)) << text.toStdString();
  EXPECT_TRUE(text.contains(when.sum)) << text.toStdString();
  EXPECT_TRUE(text.contains("МОСКВА", Qt::CaseInsensitive)) << text.toStdString();

  // The trace dock holds the messages and filters them.
  TraceDock& trace = Window().TraceView();
  trace.Catch();
  const int all = trace.ShownLines();
  trace.SetFilter("pmArchive");
  EXPECT_GT(trace.ShownLines(), 0);
  EXPECT_LT(trace.ShownLines(), all);
  trace.SetFilter("");
  EXPECT_TRUE(GetHost().ShownMessages().empty());

  // The closed order picked in the queues and opened with F3: shown read-only, without a
  // blank of its own.
  preview.close();
  OpenWithF3(order);
  ASSERT_TRUE(QTest::qWaitFor([&] { return GetHost().FindBlankByOrder(order) == nullptr; }, kWaitMs));
  ASSERT_NE(Form(), nullptr);
  EXPECT_TRUE(Form()->isVisible());
  EXPECT_EQ(Window().Desk().CurrentOrder(), 0) << "nothing to work on in a read-only view";

  // Two more orders: one postponed, one taken; the queues list all three.
  NewOrderInForm();
  const int64_t postponed = Window().Desk().CurrentOrder();
  Type("edPIN", "2222");
  ClickToolAction("actPostpone");
  ASSERT_TRUE(GetHost().ShownMessages().empty()) << GetHost().ShownMessages().front();
  NewOrderInForm();
  ASSERT_EQ(Window().Queues().rowCount(), 3);
  EXPECT_EQ(Window().Queues().RowAt(Window().Queues().RowOfOrder(postponed))->queue, "postponed");
  Screenshot("workstation_queues.png");
}

TEST_F(WorkstationRun, TheFormsKeysReachTheWorkstationAndTheBlanksMessagesComeUpAsDialogs) {
  SignInAtSeatOne();
  NewOrderInForm();
  const int64_t first = Window().Desk().CurrentOrder();

  // A PIN the accounts do not know: the blank's message is a dialog over the workstation.
  Type("edPIN", "9999");
  QMessageBox* box = ShownMessageBox();
  ASSERT_NE(box, nullptr) << "no message";
  EXPECT_EQ(box->text(), "Счёт с таким ПИН-кодом не найден.");
  ASSERT_EQ(GetHost().ShownMessages().size(), 1u);
  Click(*box->button(QMessageBox::Ok));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Window().findChild<QMessageBox*>("MessageBox") == nullptr; }, kWaitMs));

  // F2 pressed in the form: the form offers it to the host, the workstation takes a new order.
  FocusAtX(Form());
  Xdotool({"key", "F2"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window().Desk().CurrentOrder() != first; }, kWaitMs));
  EXPECT_EQ(Window().Queues().rowCount(), 2);
  EXPECT_GE(Window().Queues().RowOfOrder(first), 0) << "the first order stays in the queues";
}

TEST_F(WorkstationRun, WhatWasTypedIsKeptWhenTheWorkstationCloses) {
  SignInAtSeatOne();
  NewOrderInForm();
  const int64_t order = Window().Desk().CurrentOrder();
  Type("edDestPhones", "1234567");
  station_.reset();
  Statement stored = db_->Prepare("SELECT saved_state FROM orders WHERE id = ?1");
  stored.Bind(1, order);
  ASSERT_TRUE(stored.Step());
  EXPECT_NE(stored.Text(0).find("\r\n7=1234567\r\n"), std::string::npos) << stored.Text(0);
}

TEST_F(WorkstationRun, AnOrderAnotherSeatServesOpensReadOnlyAndOneWhoseOwnerLapsedIsTakenOverOnAsking) {
  int64_t now = 1'700'000'000;
  GetHost().Owners().SetClock([&] { return now; });
  SignInAtSeatOne();
  NewOrderInForm();
  const int64_t order = Window().Desk().CurrentOrder();
  NewOrderInForm();
  // Another seat takes the first order from the open queue.
  OrderOwners other(
      *db_, "another seat", [&] { return now; }, 30);
  other.SetSeat(2, 22);
  ASSERT_EQ(other.Take(order).result, ClaimResult::Taken);
  Window().AfterAction();
  const QueueModel& queues = Window().Queues();
  EXPECT_EQ(
      queues.data(queues.index(queues.RowOfOrder(order), QueueModel::Owner), Qt::DisplayRole).toString(),
      "место 2, оператор 22")
      << "the queues show who serves it";

  OpenWithF3(order);
  QMessageBox* box = ShownMessageBox();
  ASSERT_NE(box, nullptr) << "no message";
  EXPECT_TRUE(box->text().startsWith("Заказ обслуживает оператор 22, место 2")) << box->text().toStdString();
  EXPECT_TRUE(box->text().endsWith("открыт только для просмотра")) << box->text().toStdString();
  EXPECT_EQ(GetHost().FindBlankByOrder(order), nullptr) << "no blank to edit";
  EXPECT_EQ(Window().Desk().CurrentOrder(), 0);
  Click(*box->button(QMessageBox::Ok));

  // The other seat stops beating: after the lapse the operator is asked, and takes it.
  now += 31;
  QString question;
  QTimer::singleShot(100, [&] {
    auto* ask = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (ask != nullptr && ask->objectName() == "TakeOver") {
      question = ask->text();
      QTest::mouseClick(ask->button(QMessageBox::Yes), Qt::LeftButton);
    }
  });
  OpenWithF3(order);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window().Desk().CurrentOrder() == order; }, kWaitMs))
      << "not taken over; asked: " << question.toStdString();
  EXPECT_TRUE(question.contains("место 2")) << question.toStdString();
  EXPECT_EQ(other.OwnerOf(order)->token, GetHost().Owners().Token());
  EXPECT_EQ(other.Take(order).result, ClaimResult::HeldByAnother) << "the first seat cannot take it back";
}

TEST_F(WorkstationRun, AReadOnlyStoreIsShownAndNothingIsTypedIntoAnOrder) {
  SignInAtSeatOne();
  NewOrderInForm();
  const int64_t order = Window().Desk().CurrentOrder();
  station_.reset();
  const std::unique_ptr<Database> readOnly =
      OpenStore("file:" + folder_.filePath("orders.db").toStdString() + "?mode=ro");
  ASSERT_TRUE(readOnly->ReadOnly());
  station_ = std::make_unique<Workstation>(*readOnly, pthost::testing::PrivateModule(), 0, StartTime());
  Window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
  EXPECT_EQ(Child<QLabel>(Window(), "lblReadOnly").text(),
            "База данных только для чтения: заказы открываются только для просмотра");
  EXPECT_TRUE(Child<QLabel>(Window(), "lblReadOnly").isVisible());
  SignInAtSeatOne();
  Screenshot("workstation_read_only.png");

  // F2: no new order, the reason on the screen.
  FocusAtX(&Window());
  Xdotool({"key", "F2"});
  QMessageBox* box = ShownMessageBox();
  ASSERT_NE(box, nullptr) << "no message";
  EXPECT_TRUE(box->text().startsWith("База данных только для чтения")) << box->text().toStdString();
  Click(*box->button(QMessageBox::Ok));
  EXPECT_EQ(Window().Queues().rowCount(), 1) << "no order added";

  // The order itself opens read-only, without a blank to type into.
  OpenWithF3(order);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form() != nullptr && Form()->isVisible(); }, kWaitMs));
  EXPECT_EQ(GetHost().FindBlankByOrder(order), nullptr);
  EXPECT_EQ(Window().Desk().CurrentOrder(), 0);
  station_.reset();
}

TEST_F(WorkstationRun, ClosedMidTalkItAsksThenEndsTheTalkAsAHangUpWould) {
  const int64_t order = TalkingOrder(10);
  ASSERT_TRUE(Window().Calls().isVisible());
  // The operator's close asks; "No" keeps the workstation and the talk.
  auto answer = [](QMessageBox::StandardButton button) {
    QTimer::singleShot(100, [button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box != nullptr && box->objectName() == "CloseDuringTalk")
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
  };
  answer(QMessageBox::No);
  EXPECT_FALSE(Window().close());
  EXPECT_TRUE(Window().isVisible());
  EXPECT_TRUE(Child<QLabel>(Window(), "lblTalk").text().startsWith("Разговор"));
  answer(QMessageBox::Yes);
  EXPECT_TRUE(Window().close());
  station_.reset();
  ExpectTheTalkKeptAndChargedByTheNextArchive(order, "10");
}

TEST_F(WorkstationRun, SigtermMidTalkEndsTheTalkAndClosesWithoutAsking) {
  const int64_t order = TalkingOrder(10);
  ASSERT_EQ(::raise(SIGTERM), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().isVisible(); }, kWaitMs)) << "still open";
  station_.reset();
  ExpectTheTalkKeptAndChargedByTheNextArchive(order, "10");
}

} // namespace
} // namespace pthost

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
