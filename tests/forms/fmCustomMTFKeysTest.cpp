// The base form worked with the keyboard: focus movement through the exit procedures,
// accelerators, the menu's short-cuts and commands with their confirmations, the keys
// offered to the host, attaching calls, activation and the next-page request.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <cstring>
#include <stdexcept>

#include "ModalDriver.h"
#include "blank/BlankClassOf.h"
#include "blank/RMTBlank.h"
#include "forms/qt/MessageDlgTimed.h"
#include "forms/qt/PluginWindows.h"
#include "forms/qt/QtBlankForm.h"
#include "forms/qt/fmCustomMTF.h"
#include "frame/ObjectManager.h"
#include "frame/Registration.h"
#include "rtl/Codec.h"
#include "support/CommandRecording.h"
#include "support/TestHost.h"

namespace pt::test {
namespace {

QString Utf(const char* text) { return QString::fromUtf8(text); }

constexpr uint32_t kSession = 9;
constexpr uint32_t kSelectedCall = 77;
constexpr uint32_t kAttachedCall = 55;

// A blank that records the commands it runs instead of telling the host.
class KeysBlank final : public CommandRecording<tRMTBlank> {
public:
  static constexpr int32_t kTypeId = 78;
  static constexpr const char* kTypeNameAnsi = "\xD2\xE5\xF1\xF2"; // "Тест"
  using CommandRecording::CommandRecording;
  static std::string DescribeSaved(const uint8_t*, int32_t) { return {}; }
  const tBlankClass& Class() const override { return BlankClassOf<KeysBlank>(); }

  int32_t GetOrderNo() override { return 4711; }
  // The base class decides. On a refusal the override adds an error text naming the letter, which
  // the attaching test later finds among the messages shown.
  bool CanAttachCall(char letter) override {
    const bool free = tRMTBlank::CanAttachCall(letter);
    if (!free)
      SetLastError(std::string("Вызов ") + letter + " уже привязан");
    return free;
  }
};

// The base form with a few fields on its first page, each with an exit procedure that
// notes its runs ("edFirst navigate").
class FieldsForm final : public TfmCustomMTF {
public:
  // The fields are created in the order edFirst, edSecond, edThird, edLocked, mmNotes, and Qt's
  // tab order follows creation. The labels take no focus, so creating them in between does not
  // disturb it.
  FieldsForm(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner)
      : TfmCustomMTF(facade, blankClass, owner) {
    auto* layout = new QVBoxLayout(tsMainFields);
    edFirst = Edit("edFirst");
    auto* secondLabel = new QLabel(Utf("&Второе"), tsMainFields);
    layout->addWidget(secondLabel);
    edSecond = Edit("edSecond");
    secondLabel->setBuddy(edSecond);
    edThird = Edit("edThird");
    auto* lockedLabel = new QLabel(Utf("&Закрытое"), tsMainFields);
    layout->addWidget(lockedLabel);
    edLocked = Edit("edLocked");
    edLocked->setEnabled(false);
    // Gives the accelerator test a label that matches its key but whose buddy cannot take the
    // focus.
    lockedLabel->setBuddy(edLocked);
    mmNotes = new QPlainTextEdit(tsMainFields);
    mmNotes->setObjectName("mmNotes");
    layout->addWidget(edFirst);
    layout->addWidget(edSecond);
    layout->addWidget(edThird);
    layout->addWidget(edLocked);
    layout->addWidget(mmNotes);
    // edLocked is left out: being disabled, it cannot hold the focus and so has nothing to leave.
    // The casts give the braced list one common element type.
    for (QWidget* field : {static_cast<QWidget*>(edFirst), static_cast<QWidget*>(edSecond),
                           static_cast<QWidget*>(edThird), static_cast<QWidget*>(mmNotes)}) {
      RegisterExitProc(field, &FieldsForm::FieldExit);
    }
  }

  // Notes each run, then steers the move as the test asks. Setting next names the control to go
  // to; leaving it alone lets the form choose. The throw comes after next is set, so a failing run
  // shows whether the form still uses the name.
  void FieldExit(QWidget* sender, tExitReason reason, QWidget*& next) {
    log.push_back(sender->objectName().toStdString() + (reason == erNavigate ? " navigate" : " leave"));
    if (sender == edFirst && jump != nullptr)
      next = jump;
    if (sender == edFirst && fail)
      throw std::runtime_error("look-up failed");
  }
  void Activated(QObject*) override { ++activations; }

  using TfmCustomMTF::FormActivate;

  QLineEdit* edFirst;
  QLineEdit* edSecond;
  QLineEdit* edThird;
  QLineEdit* edLocked;
  QPlainTextEdit* mmNotes;
  std::vector<std::string> log;
  QWidget* jump = nullptr;
  bool fail = false;
  int activations = 0;

private:
  QLineEdit* Edit(const char* name) {
    auto* edit = new QLineEdit(tsMainFields);
    edit->setObjectName(name);
    return edit;
  }
};

class FormKeys : public ::testing::Test {
protected:
  // Installs an object manager for the test, registers a form whose factory makes a FieldsForm,
  // and creates the blank last. host is a member declared before blank, so it is already there for
  // all three and outlives them.
  FormKeys() {
    ExchangeObjectManager(std::make_unique<tObjectManager>());
    PTRegistration().Form = std::make_unique<QtBlankForm>(
        [](BlankForm& facade, const tBlankClass& blankClass, QWidget* owner) -> TfmCustomMTF* {
          return new FieldsForm(facade, blankClass, owner);
        },
        BlankClassOf<KeysBlank>(), 0);
    blank = std::make_unique<KeysBlank>(0, kSession, -1, -1);
  }
  // The form goes before the blank, so it is not left showing a destroyed one, and the object
  // manager goes last.
  ~FormKeys() override {
    PTRegistration().Form.reset();
    blank.reset();
    ExchangeObjectManager(nullptr);
  }

  // Both casts rest on the constructor above: it registered a QtBlankForm, and its factory makes
  // FieldsForm widgets.
  FieldsForm& Form() {
    return static_cast<FieldsForm&>(*static_cast<QtBlankForm&>(*PTRegistration().Form).Widget());
  }

  // Shows the blank, active, with the focus in `field`, and forgets what happened so far.
  void ShowWithFocusIn(QWidget* field) {
    Form().ShowBlank(blank.get());
    QApplication::setActiveWindow(&Form());
    // Keyboard focus needs an active window, so the wait comes before setFocus. An ASSERT that
    // fails here leaves this helper, not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    // Moving the focus into place can itself run exit procedures and send messages, so both
    // records are emptied last.
    Form().log.clear();
    host.ClearMessages();
  }

  // Where the window system delivers a key: the focused control, else the window.
  QWidget* KeyTarget() {
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr && focused->window() == &Form() ? focused : &Form();
  }

  std::vector<uint32_t> Codes() const {
    std::vector<uint32_t> codes;
    for (const auto& message : host.Messages())
      codes.push_back(message.code);
    return codes;
  }
  // The key codes offered through hmKeyPressed.
  std::vector<uint16_t> OfferedKeys() const { return host.OfferedKeys(); }
  // The texts the blank showed through the host.
  std::vector<std::string> ShownMessages() const {
    std::vector<std::string> texts;
    for (const auto& message : host.MessagesWith(hmShowMessage)) {
      // The text starts at offset 13 of the block and is read up to its terminating zero.
      texts.push_back(FromAnsi(reinterpret_cast<const char*>(message.sent.data() + 13)));
    }
    return texts;
  }

  TestHost host;
  std::unique_ptr<KeysBlank> blank;
};

TEST_F(FormKeys, TabAndEnterMoveThroughTheExitProcedures) {
  struct Case {
    const char* name;
    const char* from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* jumpTo; // the control the procedure names, if any
    bool fail;
    const char* expected;
  };
  // With no control named by the procedure, the move goes to the neighbouring tab stop. A disabled
  // edLocked is replaced by edSecond, and when the procedure throws, the edThird it had already
  // named is dropped, so that move ends in edSecond too.
  const Case cases[] = {
      {"Tab forward", "edFirst", Qt::Key_Tab, Qt::NoModifier, nullptr, false, "edSecond"},
      {"Enter forward", "edFirst", Qt::Key_Return, Qt::NoModifier, nullptr, false, "edSecond"},
      {"Shift+Enter forward too", "edFirst", Qt::Key_Return, Qt::ShiftModifier, nullptr, false, "edSecond"},
      {"Shift+Tab backward", "edSecond", Qt::Key_Backtab, Qt::ShiftModifier, nullptr, false, "edFirst"},
      {"the procedure's next control", "edFirst", Qt::Key_Tab, Qt::NoModifier, "edThird", false, "edThird"},
      {"a disabled next control is passed over", "edFirst", Qt::Key_Tab, Qt::NoModifier, "edLocked", false,
       "edSecond"},
      {"a failing procedure is swallowed", "edFirst", Qt::Key_Return, Qt::NoModifier, "edThird", true,
       "edSecond"},
      {"disabled fields are no tab stops", "edThird", Qt::Key_Tab, Qt::NoModifier, nullptr, false, "mmNotes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* from = Form().findChild<QWidget*>(c.from);
    Form().jump = c.jumpTo != nullptr ? Form().findChild<QWidget*>(c.jumpTo) : nullptr;
    Form().fail = c.fail;
    ShowWithFocusIn(from);
    QTest::keyClick(from, c.key, c.modifiers);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), Utf(c.expected));
    // The move ran the left field's procedure once, for navigation only.
    EXPECT_EQ(Form().log, (std::vector<std::string>{std::string(c.from) + " navigate"}));
    Form().ShowBlank(nullptr);
  }
}

TEST_F(FormKeys, AMemoKeepsTabAndEnterAndAnyOtherFocusChangeRunsTheLeaveProcedure) {
  ShowWithFocusIn(Form().mmNotes);
  QTest::keyClick(Form().mmNotes, Qt::Key_Tab);
  QTest::keyClick(Form().mmNotes, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Form().mmNotes);
  // Both keys went into the text, Tab as a tab character and Enter as a line break, instead of
  // moving the focus.
  EXPECT_EQ(Form().mmNotes->toPlainText(), Utf("\t\n"));

  // Focus taken by the mouse reports leave, not navigate, and LastFocused follows to the new
  // field.
  Form().edFirst->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(Form().log, (std::vector<std::string>{"mmNotes leave"}));
  EXPECT_EQ(Form().LastFocused(), Form().edFirst);
}

TEST_F(FormKeys, AcceleratorsFocusTheLabelsBuddyUnlessItIsDisabled) {
  ShowWithFocusIn(Form().edFirst);
  QTest::keyClick(Form().edFirst, Qt::Key_Alt, Qt::AltModifier); // Alt alone does nothing
  // The events are made by hand to carry Cyrillic letters: 0x0417 is З, the accelerator of
  // Закрытое, and 0x0412 is В, that of Второе. sendEvent delivers at once, so a local event will
  // do.
  QKeyEvent locked(QEvent::KeyPress, 0x0417, Qt::AltModifier, Utf("з"));
  QApplication::sendEvent(Form().edFirst, &locked);
  EXPECT_EQ(QApplication::focusWidget(), Form().edFirst)
      << "the label with a disabled buddy swallows the key";
  EXPECT_TRUE(Form().log.empty());
  EXPECT_TRUE(Form().edFirst->text().isEmpty());

  QKeyEvent second(QEvent::KeyPress, 0x0412, Qt::AltModifier, Utf("в"));
  QApplication::sendEvent(Form().edFirst, &second);
  EXPECT_EQ(QApplication::focusWidget(), Form().edSecond);
  // An accelerator counts as navigation: the field left runs its procedure with erNavigate.
  EXPECT_EQ(Form().log, (std::vector<std::string>{"edFirst navigate"}));
}

TEST_F(FormKeys, CommandKeysInsideAnEditAskAndRunTheCommand) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* question; // none: no question
    const char* command;
  };
  // Execute runs straight away, hence the null question; the other four commands ask first.
  const Case cases[] = {
      {Qt::Key_Home, Qt::NoModifier, "Отложить заказ?", "Postpone"},
      {Qt::Key_End, Qt::NoModifier, "Архивировать бланк?", "Archive"},
      {Qt::Key_Delete, Qt::NoModifier, "Аннулировать заказ?", "Annul"},
      {Qt::Key_Insert, Qt::NoModifier, "Создать дубль бланка?", "Duplicate"},
      {Qt::Key_PageUp, Qt::NoModifier, nullptr, "Execute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ShowWithFocusIn(Form().edFirst);
    Form().edFirst->setText(Utf("Москва"));
    // The cursor stands in the middle so that a key reaching the edit would show: Home would move
    // it to 0, End to 6, and Delete would remove the fourth letter.
    Form().edFirst->setCursorPosition(3);
    blank->done.clear();
    std::string asked;
    ModalDriver driver([&](QWidget& dialog) {
      asked = dialog.findChild<QLabel*>("Message")->text().toStdString();
      EXPECT_EQ(dialog.windowTitle(), Utf("ВНИМАНИЕ !"));
      // Return has to confirm, so the command is the dialog's default choice. For Execute no
      // dialog opens and asked stays empty.
      QTest::keyClick(&dialog, Qt::Key_Return);
    });
    QTest::keyClick(Form().edFirst, c.key, c.modifiers);
    EXPECT_EQ(asked, c.question != nullptr ? c.question : "");
    EXPECT_EQ(blank->done, (std::vector<std::string>{c.command}));
    EXPECT_EQ(Form().edFirst->text(), Utf("Москва")) << "the edit never saw the key";
    EXPECT_EQ(Form().edFirst->cursorPosition(), 3);
    EXPECT_EQ(Form().log, (std::vector<std::string>{"edFirst leave"})) << "pending edits stored first";
    Form().ShowBlank(nullptr);
  }
}

TEST_F(FormKeys, AConfirmationLeftAloneClosesAsCancelAfterTenTicksWithTheEditsStored) {
  ShowWithFocusIn(Form().edFirst);
  std::vector<std::string> logWhenAsked;
  ModalDriver driver([&](QWidget& dialog) {
    // Taken while the dialog is open, which shows that the leave procedure ran before the question
    // and not after the answer.
    logWhenAsked = Form().log;
    // Ten ticks are given by hand, so the test need not wait for a timer. The cast relies on the
    // confirmation being a TMessageForm.
    for (int tick = 0; tick < 10; ++tick)
      static_cast<TMessageForm&>(dialog).Tick();
  });
  QTest::keyClick(Form().edFirst, Qt::Key_End);
  EXPECT_EQ(driver.Opened(), 1);
  EXPECT_EQ(logWhenAsked, (std::vector<std::string>{"edFirst leave"}));
  EXPECT_TRUE(blank->done.empty());
  EXPECT_TRUE(Form().isVisible());
}

TEST_F(FormKeys, ARefusedCommandShowsTheLastErrorAndAsksNothing) {
  blank->refuse = "Annul";
  ShowWithFocusIn(Form().edFirst);
  // No dialog is expected. The driver is there to close one that opens all the same, which would
  // otherwise block the key click.
  ModalDriver driver([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
  QTest::keyClick(Form().edFirst, Qt::Key_Delete);
  EXPECT_EQ(driver.Opened(), 0);
  EXPECT_TRUE(blank->done.empty());
  EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"Annul запрещено"}));
}

TEST_F(FormKeys, EscOnAnOpenBlankStoresHidesAndReturnsItToTheQueue) {
  ShowWithFocusIn(Form().edFirst);
  QTest::keyClick(Form().edFirst, Qt::Key_Escape);
  EXPECT_FALSE(Form().isVisible());
  EXPECT_EQ(blank->Form(), nullptr);
  EXPECT_EQ(Form().log, (std::vector<std::string>{"edFirst leave"}));
  const auto codes = Codes();
  const auto hidden = std::find(codes.begin(), codes.end(), hmFormHidden);
  const auto returned = std::find(codes.begin(), codes.end(), hmReturnToQueue);
  // Both messages must be found before their positions are compared, as a missing one would leave
  // nothing but the end iterator.
  ASSERT_NE(hidden, codes.end());
  ASSERT_NE(returned, codes.end());
  EXPECT_LT(hidden, returned);
  EXPECT_EQ(host.MessagesWith(hmReturnToQueue).front().handle, kSession);
}

TEST_F(FormKeys, EscOnTheReadOnlyViewOrAClosedBlankOnlyHides) {
  // The view is made from saved text alone: it has no menu, and Esc sends the hidden message and
  // nothing else.
  Form().ShowSavedBlank(std::string_view("1=12\r\n"));
  ASSERT_TRUE(Form().isVisible());
  EXPECT_EQ(Form().PopupMenu(), nullptr);
  host.ClearMessages();
  QTest::keyClick(KeyTarget(), Qt::Key_Escape);
  EXPECT_FALSE(Form().isVisible());
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{hmFormHidden}));

  blank->SetStatus(bsArchived);
  Form().ShowBlank(blank.get());
  // An archived blank does have a menu, but its commands are both hidden and disabled. Separators
  // are skipped, as they run nothing.
  for (QAction* item : Form().PopupMenu()->actions()) {
    if (!item->isSeparator()) {
      EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
      EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    }
  }
  host.ClearMessages();
  QTest::keyClick(KeyTarget(), Qt::Key_Escape);
  EXPECT_FALSE(Form().isVisible());
  // Other messages are allowed here; what counts is that a closed blank does not go back to the
  // queue.
  EXPECT_TRUE(host.MessagesWith(hmReturnToQueue).empty());
}

TEST_F(FormKeys, AttachingTheSelectedCall) {
  struct Case {
    const char* name;
    bool currentSession;
    bool selectedCall;
    bool aTaken;
    Qt::Key key;
    std::vector<std::string> messages;
    char attachedAs; // 0: nothing attached
  };
  const Case cases[] = {
      {"as A", true, true, false, Qt::Key_PageUp, {}, 'A'},
      {"as B", true, true, false, Qt::Key_PageDown, {}, 'B'},
      {"A already taken", true, true, true, Qt::Key_PageUp, {"Вызов A уже привязан"}, 0},
      {"no current session", false, true, false, Qt::Key_PageUp, {"Не указан вызов для привязки!"}, 0},
      {"no selected call", true, false, false, Qt::Key_PageDown, {"Не указан вызов для привязки!"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer is written at offset 9 of the block; 0 stands for no session or no call.
    host.ServeInt(hmGetCurrentSession, 9, c.currentSession ? static_cast<int32_t>(kSession) : 0);
    host.ServeInt(hmGetSelectedCall, 9, c.selectedCall ? static_cast<int32_t>(kSelectedCall) : 0);
    // Byte 9 holds the letter asked about, and offset 10 receives the handle of the call attached
    // there, 0 for none. B is free in all rows, so a refusal for a taken letter can come from A
    // alone.
    host.Serve(hmGetBlankCall, [&](uint32_t, BlockView* block) {
      const bool a = block->u8(9) == 'A';
      block->setU32(10, a && c.aTaken ? kAttachedCall : 0);
      return true;
    });
    ShowWithFocusIn(Form().edFirst);
    QTest::keyClick(Form().edFirst, c.key, Qt::ControlModifier);
    EXPECT_EQ(ShownMessages(), c.messages);
    const auto attached = host.MessagesWith(hmAttachCallAs);
    ASSERT_EQ(attached.size(), c.attachedAs != 0 ? 1u : 0u);
    if (c.attachedAs != 0) {
      EXPECT_EQ(attached[0].handle, kSession);
      EXPECT_EQ(attached[0].sent[9], c.attachedAs);
      uint32_t call = 0;
      // The handle starts at offset 10, which is not aligned for a 32-bit read, so it is copied
      // out.
      std::memcpy(&call, attached[0].sent.data() + 10, sizeof call);
      EXPECT_EQ(call, kSelectedCall);
    }
    Form().ShowBlank(nullptr);
  }
}

TEST_F(FormKeys, KeysAreOfferedToTheHostWhichMayTakeOrChangeThem) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool hostTakes;
    std::vector<uint16_t> offered;
    const char* text; // what the edit holds afterwards
  };
  // A declined F5 is offered a second time, while a letter and Alt+F24 are offered once. A key the
  // host takes stops there, so the edit stays empty.
  const Case cases[] = {
      {"F5 declined: offered twice", Qt::Key_F5, Qt::NoModifier, false, {116, 116}, ""},
      {"F5 taken: offered once", Qt::Key_F5, Qt::NoModifier, true, {116}, ""},
      {"Alt+F24: offered once", Qt::Key_F24, Qt::AltModifier, false, {135}, ""},
      {"a letter declined reaches the edit", Qt::Key_Q, Qt::NoModifier, false, {'Q'}, "q"},
      {"a letter taken does not", Qt::Key_Q, Qt::NoModifier, true, {'Q'}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.Serve(hmKeyPressed, [&](uint32_t, BlockView* block) {
      // The byte at 15 is the host's answer: 1 means it took the key.
      block->setU8(15, c.hostTakes ? 1 : 0);
      return true;
    });
    ShowWithFocusIn(Form().edFirst);
    Form().edFirst->clear();
    QTest::keyClick(Form().edFirst, c.key, c.modifiers);
    EXPECT_EQ(OfferedKeys(), c.offered);
    EXPECT_EQ(Form().edFirst->text(), Utf(c.text));
    Form().ShowBlank(nullptr);
  }

  // The host turns F9 into Tab: the focus moves on.
  host.Serve(hmKeyPressed, [](uint32_t, BlockView* block) {
    // F1 is 112, so F9 is 120, and 9 is Tab. The code is rewritten in place without marking the
    // key as taken, so the form goes on with the new key and moves from edFirst to edSecond.
    if (block->u16(9) == 120)
      block->setU16(9, 9);
    return true;
  });
  ShowWithFocusIn(Form().edFirst);
  QTest::keyClick(Form().edFirst, Qt::Key_F9);
  EXPECT_EQ(QApplication::focusWidget(), Form().edSecond);
}

TEST_F(FormKeys, PauseAndTheMenuKeyPopTheMenuUpAtTheHeadersLowerLeftCorner) {
  for (Qt::Key key : {Qt::Key_Pause, Qt::Key_Menu}) {
    SCOPED_TRACE(key);
    ShowWithFocusIn(Form().edFirst);
    QTest::keyClick(Form().edFirst, key);
    // The key click returns with the menu still open, so its position and entries can be read
    // here, and it has to be hidden by hand before the next key.
    QMenu* menu = Form().PopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    const auto* header = Form().findChild<QWidget*>("pnlHeader");
    EXPECT_EQ(menu->pos(), header->mapToGlobal(header->rect().bottomLeft()));
    QStringList captions;
    // Each command becomes its caption and short-cut and each separator a dash, so one comparison
    // covers order, grouping and keys.
    for (QAction* item : menu->actions()) {
      captions << (item->isSeparator() ? QStringLiteral("-")
                                       : item->text() + QLatin1Char(' ') + item->shortcut().toString());
    }
    EXPECT_EQ(captions, (QStringList{Utf("Дубль бланка Ins"), Utf("В архив End"), Utf("Аннулировать Del"),
                                     Utf("Отложить Home"), Utf("В очередь открытых Esc"), Utf("-"),
                                     Utf("Привязать как А Ctrl+PgUp"), Utf("Привязать как Б Ctrl+PgDown"),
                                     Utf("-"), Utf("Исполнить PgUp")}));
    menu->hide();
    Form().ShowBlank(nullptr);
  }
}

TEST_F(FormKeys, TheNextPageRequestSwitchesTabsBothWays) {
  ShowWithFocusIn(Form().edFirst);
  auto* tabs = Form().findChild<QTabBar*>("tbsPages");
  auto* pages = Form().findChild<QStackedWidget*>("pcPages");
  // 0 asks for the next page; 1 and -1 both go back. The index runs 0, 1, 0, 2: from the first
  // page the step back wraps to the last of three.
  Form().onWMNEXTPAGE(0);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(pages->currentIndex(), 1);
  Form().onWMNEXTPAGE(1);
  Form().onWMNEXTPAGE(-1);
  EXPECT_EQ(tabs->currentIndex(), 2) << "from the first page back round to the last";
  EXPECT_EQ(pages->currentIndex(), 2);
}

TEST_F(FormKeys, ActivationAsksWhetherTheHostIsBusy) {
  ShowWithFocusIn(Form().edFirst);
  // Showing the form may already have activated it, so the count starts again here.
  Form().activations = 0;
  host.ServeInt(hmIsHostBusy, 9, 1);
  Form().FormActivate();
  EXPECT_EQ(Form().activations, 0);
  host.ServeInt(hmIsHostBusy, 9, 0);
  Form().FormActivate();
  EXPECT_EQ(Form().activations, 1);
}

TEST_F(FormKeys, OnlyAnotherNonModalWindowOfOursTakesTheBlankAway) {
  ShowWithFocusIn(Form().edFirst);
  // Left unmarked, so it stands for a window of the host, and activating it leaves the blank on
  // the form.
  QWidget hostWindow;
  hostWindow.show();
  hostWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&hostWindow));
  EXPECT_EQ(Form().Blank(), blank.get()) << "the host's own window";

  // The form is made active again so that the second switch starts from the same state as the
  // first.
  Form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  QWidget ours;
  // The mark is what sets this window apart from hostWindow; activating it takes the blank off the
  // form and hides the form.
  MarkPluginWindow(ours);
  ours.show();
  ours.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ours));
  EXPECT_EQ(Form().Blank(), nullptr);
  EXPECT_FALSE(Form().isVisible());
}

} // namespace
} // namespace pt::test
