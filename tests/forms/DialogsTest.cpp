// The dialogs the forms share: the timed message dialog, font adaptation, the pick and check
// lists and the duplicate-action question, driven with keys from inside their own loops.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ModalDriver.h"
#include "forms/qt/AdaptFonts.h"
#include "forms/qt/DialogTexts.h"
#include "forms/qt/MessageDlgTimed.h"
#include "forms/qt/QtRuntime.h"
#include "forms/qt/ScreenMetrics.h"
#include "forms/qt/ShowListForm.h"
#include "forms/qt/fmQueryDuplicateAction.h"

namespace pt::test {
namespace {

QString Utf(const char* text) { return QString::fromUtf8(text); }

class DialogTest : public ::testing::Test {
protected:
  // Declared first, so Qt is running before the metrics and any widget exist, and is shut down
  // after them. The fixed screen keeps positions and font sizes independent of the machine running
  // the tests.
  QtRuntime runtime;
  ScopedScreenMetrics screen{tScreenMetrics{QRect(0, 0, 1280, 1024), 96}};
};

// ---- MessageDlgTimed ------------------------------------------------------------------------

using MessageDialog = DialogTest;

TEST_F(MessageDialog, EnterAndEscAnswerTheDefaultAndCancelButtons) {
  struct Case {
    const char* name;
    TMsgDlgButtons buttons;
    int onEnter;
    int onEsc; // -1: Esc does not close
  };
  const Case cases[] = {
      {"OK and Cancel", Buttons({mbOK, mbCancel}), mrOk, mrCancel},
      {"Yes and No", Buttons({mbYes, mbNo}), mrYes, mrNo},
      {"OK alone", Buttons({mbOK}), mrOk, mrOk},
      {"Abort, Retry, Ignore", Buttons({mbAbort, mbRetry, mbIgnore}), mrRetry, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The dialog call blocks in its own loop, so the driver has to be set up before it and
      // presses the key from inside. The inner scope ends this driver before the one for Esc is
      // made.
      ModalDriver driver([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
      EXPECT_EQ(MessageDlgTimed(Utf("Вопрос?"), TMsgDlgType::mtWarning, c.buttons, mrNone, 0), c.onEnter);
    }
    ModalDriver driver([&](QWidget& dialog) {
      QTest::keyClick(&dialog, Qt::Key_Escape);
      // Abort, Retry, Ignore has no button for Esc to answer, so the dialog stays. Retry is then
      // clicked, as the call would otherwise never return with a time-out of 0; that is why
      // mrRetry is expected for -1.
      if (dialog.isVisible()) {
        EXPECT_EQ(c.onEsc, -1) << "Esc left the dialog open";
        dialog.findChild<QPushButton*>("Retry")->click();
      }
    });
    const int result = MessageDlgTimed(Utf("Вопрос?"), TMsgDlgType::mtWarning, c.buttons, mrNone, 0);
    EXPECT_EQ(result, c.onEsc == -1 ? mrRetry : c.onEsc);
  }
}

TEST_F(MessageDialog, ClosesWithTheTimeOutResultOnTheTenthTick) {
  // The ticks are made by hand, so ten seconds pass at once. Nine of them leave one second and an
  // open dialog, and the tenth closes it with the result given for the time-out.
  ModalDriver driver([](QWidget& dialog) {
    auto& form = static_cast<TMessageForm&>(dialog);
    for (int tick = 0; tick < 9; ++tick) {
      form.Tick();
    }
    EXPECT_TRUE(form.isVisible()) << "still open after nine ticks";
    EXPECT_EQ(form.RemainingSeconds(), 1);
    form.Tick();
  });
  EXPECT_EQ(MessageDlgTimed(Utf("Архивировать бланк?"), TMsgDlgType::mtWarning, Buttons({mbOK, mbCancel}),
                            mrCancel, 10),
            mrCancel);
  EXPECT_EQ(driver.Opened(), 1);
}

TEST_F(MessageDialog, ZeroOrFewerSecondsNeverClose) {
  for (int seconds : {0, -5}) {
    SCOPED_TRACE(seconds);
    ModalDriver driver([](QWidget& dialog) {
      auto& form = static_cast<TMessageForm&>(dialog);
      for (int tick = 0; tick < 20; ++tick) {
        form.Tick();
      }
      EXPECT_TRUE(form.isVisible());
      // The time-out result is mrYes, so mrNo can only come from this click and not from a late
      // closing.
      form.findChild<QPushButton*>("No")->click();
    });
    EXPECT_EQ(MessageDlgTimed(Utf("?"), TMsgDlgType::mtConfirmation, Buttons({mbYes, mbNo}), mrYes, seconds),
              mrNo);
  }
}

TEST_F(MessageDialog, BuildsCaptionIconTextAndButtonsFromTheTextTable) {
  TMessageForm dialog(Utf("Отложить заказ?"), TMsgDlgType::mtWarning,
                      Buttons({mbHelp, mbCancel, mbOK, mbYesToAll}), mrCancel, 10);
  EXPECT_EQ(dialog.windowTitle(), Utf("ВНИМАНИЕ !"));
  EXPECT_NE(dialog.findChild<QLabel*>("Image"), nullptr);
  EXPECT_EQ(dialog.findChild<QLabel*>("Message")->text(), Utf("Отложить заказ?"));
  // Left to right in the fixed order, whatever the order of the set.
  const char* order[] = {"OK", "Cancel", "YesToAll", "Help"};
  const char* texts[] = {"OK", "Отмена", "Да для всех", "&Справка"};
  // Starts below 0 so that a first button at the very edge would pass too; after that each button
  // must lie further right than the one before.
  int left = -1;
  for (int i = 0; i < 4; ++i) {
    const auto* button = dialog.findChild<QPushButton*>(order[i]);
    ASSERT_NE(button, nullptr) << order[i];
    EXPECT_EQ(button->text(), Utf(texts[i]));
    EXPECT_GT(button->x(), left);
    left = button->x();
  }
  EXPECT_TRUE(dialog.findChild<QPushButton*>("OK")->isDefault());
  // Centred on the main monitor.
  EXPECT_LE(std::abs(dialog.geometry().center().x() - 640), 1);
  // 640 and 512 are half of the fixture's 1280 by 1024. One pixel is allowed because an odd size
  // has no exact middle.
  EXPECT_LE(std::abs(dialog.geometry().center().y() - 512), 1);

  // A custom dialog has no icon, so the label for it is not created at all.
  TMessageForm custom(Utf("Текст"), TMsgDlgType::mtCustom, Buttons({mbOK}), mrOk, 0);
  EXPECT_EQ(custom.findChild<QLabel*>("Image"), nullptr);
}

TEST_F(MessageDialog, CopiesTheTextTableEachTimeItIsBuilt) {
  const QString before = DialogText(dtCancel);
  SetDialogText(dtCancel, Utf("Нет уж"));
  TMessageForm dialog(Utf("?"), TMsgDlgType::mtError, Buttons({mbOK, mbCancel}), mrCancel, 0);
  // The old text is put back before the check: the button must keep the one it was built with.
  // This also leaves the shared table unchanged for other tests.
  SetDialogText(dtCancel, before);
  EXPECT_EQ(dialog.findChild<QPushButton*>("Cancel")->text(), Utf("Нет уж"));
  EXPECT_EQ(dialog.windowTitle(), Utf("ОШИБКА !!"));
}

TEST_F(MessageDialog, FontFollowsTheScreenWidth) {
  struct Case {
    int width;
    int points;
  };
  for (const Case c : {Case{800, 9}, Case{1024, 11}, Case{1600, 11}}) {
    SCOPED_TRACE(c.width);
    // Takes the place of the fixture's screen for this round only, and must exist before the
    // dialog, which chooses its font while it is built.
    ScopedScreenMetrics narrow(tScreenMetrics{QRect(0, 0, c.width, 600), 96});
    TMessageForm dialog(Utf("Аннулировать заказ?"), TMsgDlgType::mtWarning, Buttons({mbOK, mbCancel}),
                        mrCancel, 10);
    EXPECT_EQ(dialog.font().pointSize(), c.points);
    EXPECT_TRUE(dialog.font().bold());
  }
}

// ---- AdaptFonts -------------------------------------------------------------------------------

QFont PointFont(const char* family, int points) {
  QFont font(QString::fromLatin1(family));
  font.setPointSize(points);
  return font;
}

TEST(AdaptFonts, RenamesMsSansSerifAndShrinksOnlyNonEditChildren) {
  QtRuntime runtime;
  struct Case {
    int dpi;
    bool shrink;
    const char* rootFamily;
    const char* labelFamily;
    int labelPoints;
    int editPoints;
    int smallLabelPoints;
    const char* arialLabelFamily;
  };
  // At 96 dpi nothing changes. At 120 the family becomes Arial, and with shrinking on a 10 point
  // label drops to 8, while a 9 point label and the edit field keep their size. With shrinking off
  // only the family changes.
  const Case cases[] = {
      {96, true, "MS Sans Serif", "MS Sans Serif", 10, 10, 9, "Arial"},
      {120, true, "Arial", "Arial", 8, 10, 9, "Arial"},
      {120, false, "Arial", "Arial", 10, 10, 9, "Arial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    QWidget root;
    root.setFont(PointFont("MS Sans Serif", 12));
    // The label and the edit field sit one level down, so the adaptation has to reach children of
    // children and not just the root's own.
    auto* panel = new QWidget(&root);
    auto* label = new QLabel(panel);
    label->setFont(PointFont("MS Sans Serif", 10));
    auto* edit = new QLineEdit(panel);
    edit->setFont(PointFont("MS Sans Serif", 10));
    auto* small = new QLabel(&root);
    small->setFont(PointFont("MS Sans Serif", 9));
    auto* arial = new QLabel(&root);
    arial->setFont(PointFont("Arial", 14));

    AdaptFontsAtDpi(root, c.shrink, c.dpi);
    EXPECT_EQ(root.font().family(), Utf(c.rootFamily));
    EXPECT_EQ(root.font().pointSize(), 12) << "the control's own font never shrinks";
    EXPECT_EQ(label->font().family(), Utf(c.labelFamily));
    EXPECT_EQ(label->font().pointSize(), c.labelPoints);
    EXPECT_EQ(edit->font().pointSize(), c.editPoints);
    EXPECT_EQ(small->font().pointSize(), c.smallLabelPoints);
    EXPECT_EQ(arial->font().pointSize(), 14) << "only MS Sans Serif is adapted";

    // After the first pass the label at 120 dpi is in Arial, which is not adapted, so a second
    // pass cannot take it from 8 down to 6.
    AdaptFontsAtDpi(root, c.shrink, c.dpi);
    EXPECT_EQ(label->font().pointSize(), c.labelPoints) << "an adapted font is never changed again";
  }
}

// ---- Pick list and check list ------------------------------------------------------------------

TEST(PickListGeometry, SizesPlacesAndCutsTheList) {
  QtRuntime runtime;
  ScopedScreenMetrics screen(tScreenMetrics{QRect(0, 0, 1024, 768), 96});
  QWidget anchor;
  // Without a parent the widget's geometry is in screen coordinates, so its corner at 100, 700 is
  // the anchor point the cases count from.
  anchor.setGeometry(100, 700, 150, 20);
  struct Case {
    const char* name;
    tPickListPlacement placement;
    int lines;
    QRect expected;
  };
  // A null anchor makes the offsets count from the screen's corner, and the one down comes before
  // the one across: 100, 50 gives a list at x 50, y 100.
  const Case cases[] = {
      {"two lines are three high", {nullptr, 100, 50, 200, 0, nullptr}, 2, QRect(50, 100, 200, 48)},
      {"ten lines are eleven high", {nullptr, 100, 50, 200, 0, nullptr}, 10, QRect(50, 100, 200, 176)},
      {"widest line plus ten", {nullptr, 0, 10, plFitLines, 0, nullptr}, 3, QRect(10, 0, 130, 64)},
      {"near the bottom: cut, not moved", {nullptr, 700, 0, 100, 0, nullptr}, 10, QRect(0, 700, 100, 68)},
      {"past the right edge: moved left, its lines whole",
       {nullptr, 0, 1000, 100, 0, nullptr},
       1,
       QRect(924, 0, 100, 48)},
      {"wider than the screen: cut", {nullptr, 0, 10, 1100, 0, nullptr}, 1, QRect(0, 0, 1024, 48)},
      {"above and left: onto the edge, shortened",
       {nullptr, -10, -20, 100, 0, nullptr},
       3,
       QRect(0, 0, 80, 54)},
      {"anchor's width", {&anchor, 0, 0, plAnchorWidth, 0, nullptr}, 1, QRect(100, 700, 150, 48)},
      {"upward ends two pixels above the anchor point",
       {&anchor, 0, 0, 100, plUpward, nullptr},
       3,
       QRect(100, 634, 100, 64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The widest line is 120 and a line is 16 high, so three lines with plFitLines make 130 by 64.
    // The list that starts at 700 keeps only the 68 pixels left above 768.
    EXPECT_EQ(PickListGeometry(c.placement, c.lines, 120, 16), c.expected);
  }
}

using PickList = DialogTest;

TEST_F(PickList, EnterTakesTheSelectedLineEscCancelsAClickTakesItsLine) {
  const QStringList lines = {Utf("Москва"), Utf("Мурманск"), Utf("Муром")};
  {
    ModalDriver driver([](QWidget& list) { QTest::keyClick(&list, Qt::Key_Return); });
    EXPECT_EQ(ShowPickList(nullptr, 10, 10, 200, 0, lines, 1, nullptr), 1) << "the preselected line";
  }
  {
    ModalDriver driver([](QWidget& list) { QTest::keyClick(&list, Qt::Key_Return); });
    EXPECT_EQ(ShowPickList(nullptr, 10, 10, 200, 0, lines, 7, nullptr), 0) << "out of range: the first line";
  }
  {
    ModalDriver driver([](QWidget& list) { QTest::keyClick(&list, Qt::Key_Escape); });
    // Cancelling gives -1, which no line can have, so callers must not treat every result as an
    // index.
    EXPECT_EQ(ShowPickList(nullptr, 10, 10, 200, 0, lines, 1, nullptr), -1);
  }
  {
    ModalDriver driver([](QWidget& form) {
      auto* list = form.findChild<QListWidget*>("lbItems");
      const QRect line = list->visualItemRect(list->item(2));
      // The item's rectangle is relative to the viewport, so the click has to go there and not to
      // the list widget.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    });
    EXPECT_EQ(ShowPickList(nullptr, 10, 10, 200, 0, lines, 0, nullptr), 2);
  }
}

TEST_F(PickList, CheckListTicksWithSpaceAndEnterWithoutSelectionCancels) {
  // The same vector serves both halves: the confirmed list writes its ticks back into it, and the
  // second half starts from true, false, false.
  std::vector<tCheckLine> lines = {
      {Utf("Срочный"), false}, {Utf("Уведомление"), true}, {Utf("Вызов"), false}};
  {
    ModalDriver driver([](QWidget& form) {
      auto* list = form.findChild<QListWidget*>("clbItems");
      EXPECT_TRUE(list->isVisible());
      QTest::keyClick(list, Qt::Key_Space); // ticks the first line
      QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Space); // unticks the second
      QTest::keyClick(list, Qt::Key_Return);
    });
    EXPECT_TRUE(ShowCheckList(nullptr, 0, 0, 200, 0, lines, nullptr));
    EXPECT_TRUE(lines[0].ticked);
    EXPECT_FALSE(lines[1].ticked);
    EXPECT_FALSE(lines[2].ticked);
  }
  ModalDriver driver([](QWidget& form) {
    auto* list = form.findChild<QListWidget*>("clbItems");
    QTest::keyClick(list, Qt::Key_Space);
    // Space has just unticked the first line inside the dialog. With the selection gone Enter
    // counts as a cancel, so that change must not reach the caller's lines.
    list->clearSelection();
    QTest::keyClick(list, Qt::Key_Return);
  });
  EXPECT_FALSE(ShowCheckList(nullptr, 0, 0, 200, 0, lines, nullptr));
  EXPECT_TRUE(lines[0].ticked) << "a cancelled list leaves the ticks as they were";
  EXPECT_FALSE(lines[1].ticked);
}

// ---- Duplicate action ---------------------------------------------------------------------------

using DuplicateAction = DialogTest;

TEST_F(DuplicateAction, SpaceOrEnterConfirmTheSelectedActionEscCancels) {
  struct Case {
    const char* name;
    std::vector<Qt::Key> keys;
    int expected;
  };
  // The result is the action's place in the list: 0 postpones, 1 archives, 2 annuls, and -1 means
  // that nothing was chosen.
  const Case cases[] = {
      {"Space confirms the preselected postpone", {Qt::Key_Space}, 0},
      {"Down, Enter: archive", {Qt::Key_Down, Qt::Key_Return}, 1},
      {"Down, Down, Space: annul", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, 2},
      {"Esc", {Qt::Key_Escape}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalDriver driver([&](QWidget& dialog) {
      auto* list = dialog.findChild<QListWidget*>("lbDuplicateAction");
      // The expected results rest on this start: one Down from the postpone line reaches 1, two
      // reach 2.
      EXPECT_EQ(list->item(list->currentRow())->text(), Utf("Отложить"));
      for (Qt::Key key : c.keys) {
        QTest::keyClick(list, key);
      }
    });
    EXPECT_EQ(QueryDuplicateAction(), c.expected);
  }
}

TEST_F(DuplicateAction, ADoubleClickOnTheSelectedActionConfirms) {
  ModalDriver driver([](QWidget& dialog) {
    auto* list = dialog.findChild<QListWidget*>("lbDuplicateAction");
    list->setCurrentRow(2);
    const QPoint at = list->visualItemRect(list->item(2)).center();
    // A real double click begins with a single one, so both are sent. The single click must not
    // close the dialog by itself, as the second event still needs the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (dialog.isVisible()) {
      ADD_FAILURE() << "the double click did not confirm";
      // Closes a dialog that ignored the double click, so that the test fails instead of hanging
      // in the dialog's loop.
      QTest::keyClick(list, Qt::Key_Escape);
    }
  });
  EXPECT_EQ(QueryDuplicateAction(), 2);
}

TEST_F(DuplicateAction, ClosingByTheWindowReturnsMinusOne) {
  ModalDriver driver([](QWidget& dialog) { dialog.close(); });
  EXPECT_EQ(QueryDuplicateAction(), -1);
}

TEST_F(DuplicateAction, TheSelectedActionStaysHighlightedWhileTheDialogIsInTheBackground) {
  TfmQueryDuplicateAction dialog(nullptr);
  dialog.show();
  auto* list = dialog.findChild<QListWidget*>("lbDuplicateAction");
  list->setCurrentRow(1);
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  // Activation goes through the window system and may come late. Without the wait the picture
  // could be taken while the dialog is still in front, and the test would prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_FALSE(dialog.isActiveWindow());

  const QImage shot = list->viewport()->grab().toImage();
  // The active group's colour is asked for on purpose: an inactive window's list is normally
  // painted from the inactive group, which may look different, and the chosen action has to stay
  // as visible as before.
  const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
  const QColor base = list->palette().color(QPalette::Base);
  // Takes the pixel two in from the item's top left corner, in viewport coordinates like the
  // picture itself.
  auto leftOf = [&](int row) { return list->visualItemRect(list->item(row)).topLeft() + QPoint(2, 2); };
  EXPECT_EQ(shot.pixelColor(leftOf(1)), highlight);
  EXPECT_EQ(shot.pixelColor(leftOf(0)), base);
  EXPECT_EQ(shot.pixelColor(leftOf(2)), base);
}

TEST_F(DuplicateAction, ItemsShareTheListHeight) {
  TfmQueryDuplicateAction dialog(nullptr);
  dialog.show();
  auto* list = dialog.findChild<QListWidget*>("lbDuplicateAction");
  // The division drops the remainder, so with 100 pixels each item would get 33 and one pixel
  // would stay free below the last.
  const int height = list->viewport()->height() / 3;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->visualItemRect(list->item(i)).height(), height);
  }
}

} // namespace
} // namespace pt::test
