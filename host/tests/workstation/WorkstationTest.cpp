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
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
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
#include <cstdio>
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
#include "workstation/WorkstationLocale.h"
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
    // The user's documents folder, where "save as PDF" proposes its file: the test's own.
    documents_ = folder_.filePath("Документы");
    QFile dirs(folder_.filePath("user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(documents_).toUtf8());
    dirs.close();
    qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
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
  // The menu popped up (the blank's, on Pause), once it is up; null when none comes.
  static QMenu* PoppedUpMenu() {
    QMenu* menu = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          return menu != nullptr;
        },
        kWaitMs);
    return shown ? menu : nullptr;
  }
  // The preview's word on where the PDF went, once it is up; null when it does not come.
  static QMessageBox* SavedBox(PrintPreview& preview, const QString& pdf) {
    QMessageBox* saved = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          saved = preview.findChild<QMessageBox*>("SavedPdfBox");
          return saved != nullptr && saved->isVisible();
        },
        kWaitMs);
    EXPECT_TRUE(shown) << "no word on where the PDF went";
    if (shown) {
      EXPECT_TRUE(saved->text().contains(pdf)) << saved->text().toStdString();
    }
    return shown ? saved : nullptr;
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
  QString documents_;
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
    QMenu* menu = PoppedUpMenu();
    ASSERT_NE(menu, nullptr) << "no menu popped up";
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
  QTimer answerFiles;
  QObject::connect(&answerFiles, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* name = dialog != nullptr ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    if (name == nullptr)
      return;
    answerFiles.stop();
    // The name typed in full, as an operator who wants the file elsewhere does.
    name->setText(pdf);
    static_cast<QDialog*>(dialog)->accept();
  });
  answerFiles.start(100);
  ClickButton("btnSavePdf");
  // The preview says where the file went.
  QMessageBox* saved = SavedBox(preview, pdf);
  ASSERT_NE(saved, nullptr);
  saved->accept();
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

// Under a window manager (openbox, scripts/with-openbox.sh), as at an operator's desktop: the
// manager decides which window is active, and the keys go where it put the keyboard.
class UnderWindowManager : public WorkstationRun {
protected:
  [[nodiscard]] bool TakesScreens() const override { return false; }
};

// Answers the module's windows that come up, each with its keys (xdotool's key names, a space
// between two), in the order they come, once the window has the keyboard. They run loops of
// their own inside the test's waits, so the keys come from a timer.
class OperatorAnswers {
public:
  explicit OperatorAnswers(QStringList answers) : answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* window = QApplication::activeModalWidget();
      if (window == nullptr || window == answered_ || !window->isActiveWindow() || AllGiven())
        return;
      answered_ = window;
      QStringList texts;
      for (const QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
      asked_ << window->objectName() + ": " + texts.join(' ');
      Xdotool(QStringList{"key"} + answers_[asked_.size() - 1].split(' '));
    });
    timer_.start(50);
  }
  [[nodiscard]] bool AllGiven() const { return asked_.size() == answers_.size(); }
  [[nodiscard]] const QStringList& Asked() const { return asked_; }

private:
  QStringList answers_;
  QStringList asked_;
  QPointer<QWidget> answered_;
  QTimer timer_;
};

TEST_F(UnderWindowManager, AMessageRightAfterTheAnnulQuestionClosesWithItsKeysAndTheFormHasTheKeyboardAgain) {
  SignInAtSeatOne();
  NewOrderInForm();
  // An account and a destination: an order that its annul refuses without a note.
  {
    DefaultAnswers answers;
    Type("edPIN", "1111");
    Type("edDestCode", "495");
  }
  // The notes' check list opened with Space and left with Esc: no note ticked.
  QListWidget& notes = Child<QListWidget>(*Form(), "lbxSLNotes");
  FocusAtX(Form());
  notes.setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return notes.hasFocus(); }, kWaitMs))
      << "the notes take no focus; enabled: " << notes.isEnabled();
  {
    OperatorAnswers leave({"Escape"});
    Xdotool({"key", "space"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return leave.AllGiven() && QApplication::activeModalWidget() == nullptr; }, kWaitMs))
        << "asked: " << leave.Asked().join(" | ").toStdString();
    EXPECT_TRUE(leave.Asked().front().startsWith("ShowListForm")) << leave.Asked().front().toStdString();
    EXPECT_EQ(notes.count(), 0);
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Form(); }, kWaitMs))
      << "the check list left the keyboard elsewhere";
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &notes; }, kWaitMs))
      << "the focus is not back in the notes after their check list";

  // Del, OK: the annul is refused, and the refusal is a message of the workstation's. Each key
  // that closes a message closes it, and the next Del reaches the form again.
  for (const char* key : {"Return", "KP_Enter", "space", "Escape"}) {
    SCOPED_TRACE(key);
    OperatorAnswers ok({"Return"});
    Xdotool({"key", "Delete"});
    QMessageBox* box = ShownMessageBox();
    ASSERT_NE(box, nullptr) << "no message; asked: " << ok.Asked().join(" | ").toStdString();
    ASSERT_TRUE(ok.AllGiven());
    EXPECT_TRUE(ok.Asked().front().contains("Аннулировать заказ?")) << ok.Asked().front().toStdString();
    EXPECT_EQ(box->text(), "Нельзя аннулировать бланки без отметок!");
    const QPointer<QMessageBox> message = box;
    ASSERT_TRUE(QTest::qWaitFor([&] { return message != nullptr && message->isActiveWindow(); }, kWaitMs))
        << "the message has no keyboard";
    Xdotool({"key", key});
    ASSERT_TRUE(QTest::qWaitFor([&] { return message == nullptr || !message->isVisible(); }, kWaitMs))
        << "the key did not close the message";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Form(); }, kWaitMs))
        << "the form has no keyboard";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == Form();
        },
        kWaitMs))
        << "no control of the form has the focus";
  }
  const QueueModel& queues = Window().Queues();
  EXPECT_NE(queues.RowAt(queues.RowOfOrder(Window().Desk().CurrentOrder()))->queue, "closed")
      << "a refused annul closed the order";
}

// The whole order with the keyboard alone, as an operator without a mouse works, on a
// 1024 x 768 screen: every key goes through the X server (xdotool, XTest) to the window that
// has the keyboard, and no test code moves the focus or clicks.
class KeyboardWalk : public WorkstationRun {
protected:
  // The key goes to whatever window has the X server's keyboard focus.
  static void Key(const char* key) { Xdotool({"key", "--delay", "60", key}); }
  static void Typed(const QString& text) { Xdotool({"type", "--delay", "40", text}); }
  static void WaitActive(QWidget* window, const char* what) {
    ASSERT_NE(window, nullptr) << what;
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, kWaitMs))
        << what << " has no keyboard focus";
  }
  void WaitFocusIn(const char* field) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* focus = QApplication::focusWidget();
          return focus != nullptr && focus->objectName() == field;
        },
        kWaitMs))
        << "focus in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "")
        << ", not in " << field;
  }
  // Enter on every question of the module that comes up meanwhile.
  void AnswerQuestions(int forMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < forMs) {
      if (QWidget* dialog = QApplication::activeModalWidget();
          dialog != nullptr && QApplication::activeWindow() == dialog) {
        QStringList texts;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
          texts << label->text();
        questions_ << texts.join(' ');
        Key("Return");
      }
      QTest::qWait(100);
    }
  }

  QStringList questions_; // what the module asked, for a failure's message
};

TEST_F(KeyboardWalk, SignInOrderCallsTalkArchivePdfAndExitWithoutAMouse) {
  QWidget* screen = &Window();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(available.contains(Window().frameGeometry())) << "the window fits the screen";

  // Sign-in: the dialog has the keyboard, the first operator's own seat is proposed.
  Window().BeginSignIn();
  auto* dialog = Window().findChild<QDialog*>("SignInDialog");
  WaitActive(dialog, "the sign-in");
  EXPECT_EQ(Child<QSpinBox>(*dialog, "edSeat").value(), 1);
  Screenshot("keyboard_sign_in.png");
  Key("Return");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window().SignedIn().has_value(); }, kWaitMs));
  EXPECT_EQ(Window().SignedIn()->id, 21);

  // F2 in the workstation's window: a new order, the form beside the queues has the keyboard.
  WaitActive(screen, "the workstation");
  Key("F2");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form() != nullptr && Form()->isVisible(); }, kWaitMs));
  WaitActive(Form(), "the new order's form");
  const int64_t order = Window().Desk().CurrentOrder();
  EXPECT_GE(Form()->geometry().left(),
            Window().QueueView().mapToGlobal(QPoint(Window().QueueView().width(), 0)).x())
      << "the form does not cover the queues";
  EXPECT_TRUE(available.contains(Form()->frameGeometry())) << "the form fits the screen";

  // The order typed field after field: the code finds its settlement.
  WaitFocusIn("edPIN");
  Typed("1111\t");
  WaitFocusIn("edDestCode");
  Typed("495\t");
  AnswerQuestions(500);
  WaitFocusIn("edDestPhones");
  Typed("1234567\t");
  WaitFocusIn("edDestName");
  Typed("Ivanov\t\t\t");
  WaitFocusIn("edLocPhones");
  Typed("3451234\t");
  WaitFocusIn("edLocName");
  Typed("Petrov\t");
  EXPECT_EQ(Child<QLineEdit>(*Form(), "edDestPlace").text().toUpper(), "МОСКВА");

  // PgUp executes; the calls by their keys, pressed in the form.
  Key("Prior");
  AnswerQuestions(500);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QueueRow* row = Window().Queues().RowAt(Window().Queues().RowOfOrder(order));
        return row != nullptr && row->status == 2;
      },
      kWaitMs))
      << "not executed";

  // B dialled first, so that the order has no call A: Ctrl+F8 selects B's call, the form's
  // Ctrl+PgUp makes it the order's call A. F9 lets it go before the calls proper.
  WaitActive(Form(), "F8");
  Key("F8");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window().Desk().Current()->callB != 0; }, kWaitMs));
  const uint32_t firstB = Window().Desk().Current()->callB;
  Key("ctrl+F8");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Child<QLabel>(Window(), "lblSideB").text().contains("выбран"); }, kWaitMs))
      << Child<QLabel>(Window(), "lblSideB").text().toStdString();
  Screenshot("keyboard_call_selected.png");
  WaitActive(Form(), "Ctrl+PgUp");
  Key("ctrl+Prior");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const OpenBlank* blank = Window().Desk().Current();
        const Call* call = GetHost().Phones().FindCall(firstB);
        return blank != nullptr && blank->callA == firstB && blank->callB == 0 && call != nullptr &&
               call->letter == 'A';
      },
      kWaitMs))
      << "the selected call is not the order's call A; shown: "
      << (GetHost().ShownMessages().empty() ? "" : GetHost().ShownMessages().back());
  WaitActive(Form(), "F9");
  Key("F9");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const Call* call = GetHost().Phones().FindCall(firstB);
        return call != nullptr && (call->state == kCallReleased || call->state == kCallDropped);
      },
      kWaitMs))
      << "F9 did not hang up the attached call A; its state: "
      << (GetHost().Phones().FindCall(firstB) != nullptr ? GetHost().Phones().FindCall(firstB)->state : -1)
      << "; shown: " << (GetHost().ShownMessages().empty() ? "" : GetHost().ShownMessages().back());

  for (const char* key : {"F7", "F10", "F8", "F12"}) {
    WaitActive(Form(), key);
    Key(key);
    QTest::qWait(300);
  }
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Child<QLabel>(Window(), "lblTalk").text().startsWith("Разговор"); }, kWaitMs))
      << Child<QLabel>(Window(), "lblTalk").text().toStdString();
  Window().Clock().RunFor(90, kFastSecondMs);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().Clock().Running(); }, kWaitMs));
  Screenshot("keyboard_talk.png");
  WaitActive(Form(), "F9");
  Key("F9");
  QTest::qWait(300);
  WaitActive(Form(), "F11");
  Key("F11");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !Child<QLabel>(Window(), "lblTalk").text().startsWith("Разговор "); }, kWaitMs));

  // Ctrl+F5: the workstation archives the order (pressed in the form, which offers it).
  WaitActive(Form(), "Ctrl+F5");
  Key("ctrl+F5");
  AnswerQuestions(1000);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QueueRow* row = Window().Queues().RowAt(Window().Queues().RowOfOrder(order));
        return row != nullptr && row->queue == "closed";
      },
      kWaitMs))
      << "not archived; the module asked: " << questions_.join(" | ").toStdString()
      << "; shown: " << (GetHost().ShownMessages().empty() ? "" : GetHost().ShownMessages().back());

  // Pause pops the blank's menu up; Down to "Печать", Enter: the preview.
  WaitActive(Form(), "Pause");
  Key("Pause");
  QMenu* menu = PoppedUpMenu();
  ASSERT_NE(menu, nullptr) << "no menu popped up";
  for (int step = 0;
       step < 20 && (menu->activeAction() == nullptr || menu->activeAction()->objectName() != "miPrint");
       ++step) {
    Key("Down");
    QTest::qWait(100);
  }
  ASSERT_NE(menu->activeAction(), nullptr);
  ASSERT_EQ(menu->activeAction()->objectName(), "miPrint");
  Key("Return");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window().LastPreview() != nullptr; }, kWaitMs));
  PrintPreview& preview = *Window().LastPreview();
  WaitActive(&preview, "the print preview");
  Screenshot("keyboard_print_preview.png");

  // Alt+P: "Сохранить в PDF" proposes order_<number>.pdf in the documents folder; Enter takes
  // it. The file dialog runs its own loop until it closes, so the keys for it come from a timer.
  QString proposed;
  QTimer answerFiles;
  QObject::connect(&answerFiles, &QTimer::timeout, [&] {
    auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (files == nullptr || QApplication::activeWindow() != files)
      return;
    answerFiles.stop();
    if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
      proposed = QDir(files->directory()).filePath(name->text());
    Screenshot("keyboard_save_pdf.png");
    Key("Return");
  });
  answerFiles.start(200);
  Key("alt+p");
  Statement number = GetHost().Db().Prepare("SELECT order_no FROM orders WHERE id = ?1");
  number.Bind(1, order);
  ASSERT_TRUE(number.Step());
  const QString pdf = QDir(documents_).filePath(QStringLiteral("order_%1.pdf").arg(number.Int(0)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(pdf); }, kWaitMs)) << pdf.toStdString();
  EXPECT_EQ(proposed, pdf) << "the name and folder proposed";
  EXPECT_EQ(preview.SavedTo(), pdf);
  QMessageBox* saved = SavedBox(preview, pdf);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->windowTitle(), "pt-host");
  Screenshot("keyboard_pdf_saved.png");
  Key("Return");
  WaitActive(&preview, "the preview again");
  Key("Escape");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window().LastPreview() == nullptr; }, kWaitMs));

  // Ctrl+Q ends the workstation.
  WaitActive(Form() != nullptr && Form()->isVisible() ? Form() : screen, "Ctrl+Q");
  Key("ctrl+q");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().isVisible(); }, kWaitMs)) << "the window stays open";
}

} // namespace
} // namespace pthost

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (!pthost::SpeakRussian(application)) {
    std::fprintf(stderr, "Qt's Russian translation (qt6-translations-l10n) is not installed\n");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
