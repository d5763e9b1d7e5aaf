/*
 * Takes a form widget through a blank's stay in it and checks both ends of the bond: which blank
 * the form reports and which form the blank reports. Blanks arrive in two ways, as live objects
 * given to ShowBlank and as serialised bytes that ShowSavedBlank loads into the widget's own view
 * blank. The recorded host notifications pin the order of showing and hiding, because a change of
 * blank has to hide the old one before it shows the new one. The last test builds widgets directly
 * for fixed screen widths and checks their size, font, shadows and window mask.
 */
#include "forms/qt/fmCustomMTF.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QTextEdit>

#include "FormFixture.h"
#include "frame/ObjectManager.h"

namespace pt::test {
namespace {

// A blank shown earlier in its life: order 4711, archived, three history entries on two days.
constexpr std::string_view kSavedState = "1=4711\r\n"
                                         "2=20240131093000\r\n"
                                         "99.-1=5\r\n"
                                         "H.Count=4\r\n"
                                         "H.0=H2024013109\r\n"
                                         "H.1=I3000Принят\r\n"
                                         "H.2=H2024020110\r\n"
                                         "H.3=I0507Закрыт\r\n";

QString Utf(const char* text) { return QString::fromUtf8(text); }

using FormLifeCycle = FormTest;

TEST_F(FormLifeCycle, IsCreatedHiddenWithoutBlankUnderTheClassName) {
  EXPECT_FALSE(Form().IsVisible());
  EXPECT_EQ(Form().Blank(), nullptr);
  EXPECT_FALSE(Form().IsUpdating());
  EXPECT_NE(Form().WindowHandle(), 0u);
  EXPECT_TRUE(Widget().isWindow());
  EXPECT_EQ(Widget().windowTitle(), Utf("Тест"));
  EXPECT_EQ(Control<QLabel>("lblPaymType").text(), Utf("Тест"));
  // The view blank exists from the start with handle 0, yet Blank() stays null: it counts as the
  // form's blank only while a saved state is on show.
  ASSERT_NE(Widget().ViewBlank(), nullptr);
  EXPECT_EQ(Widget().ViewBlank()->Handle(), 0u);
  EXPECT_TRUE(Notifications().empty());
}

TEST_F(FormLifeCycle, ShowSavedBlankShowsTheStateReadOnlyThroughTheViewBlank) {
  const auto state = AnsiBytes(kSavedState);
  const uint32_t window = Form().ShowSavedBlank(state.data(), static_cast<int32_t>(state.size()));

  EXPECT_EQ(window, Form().WindowHandle());
  EXPECT_TRUE(Form().IsVisible());
  tRMTBlank* view = Widget().ViewBlank();
  EXPECT_EQ(Form().Blank(), view);
  EXPECT_EQ(view->Form(), &Form());
  EXPECT_TRUE(view->ReadOnly());
  EXPECT_EQ(view->ShowCount(), 1);
  EXPECT_EQ(Control<QLabel>("lblNOrder").text(), Utf("4711"));
  EXPECT_EQ(Control<QLabel>("lblDate").text(), Utf("31.01.2024 09:30"));
  EXPECT_EQ(Control<QTextEdit>("edHistory").toPlainText(),
            Utf("31 января 2024\n    09:30:00 Принят\n01 февраля 2024\n    10:05:07 Закрыт"));
  // Only the history can be read; nothing can be edited.
  EXPECT_FALSE(Control<QWidget>("pnlHeader").isEnabled());
  EXPECT_FALSE(Control<QWidget>("tsMainFields").isEnabled());
  EXPECT_FALSE(Control<QWidget>("tsAddFields").isEnabled());
  EXPECT_TRUE(Control<QWidget>("tsHistory").isEnabled());
  // The tab strip must stay enabled, or the history page could not be reached from the disabled
  // ones.
  EXPECT_TRUE(Control<QTabBar>("tbsPages").isEnabled());
  EXPECT_EQ(Notifications(), (std::vector<uint32_t>{hmFormShown}));
}

TEST_F(FormLifeCycle, ShowSavedBlankAgainReplacesTheShownState) {
  const auto first = AnsiBytes(kSavedState);
  Form().ShowSavedBlank(first.data(), static_cast<int32_t>(first.size()));
  // This state has no history keys, so an empty history box proves that the first state's entries
  // are cleared and not merged with the new ones.
  const auto second = AnsiBytes("1=12\r\n");
  Form().ShowSavedBlank(second.data(), static_cast<int32_t>(second.size()));

  EXPECT_EQ(Control<QLabel>("lblNOrder").text(), Utf("12"));
  EXPECT_TRUE(Control<QTextEdit>("edHistory").toPlainText().isEmpty());
  EXPECT_EQ(Widget().ViewBlank()->ShowCount(), 2);
  // Replacing a state in the same view blank still runs a full hide and show, so the host sees a
  // hidden notification between the two shown ones.
  EXPECT_EQ(Notifications(), (std::vector<uint32_t>{hmFormShown, hmFormHidden, hmFormShown}));
}

TEST_F(FormLifeCycle, AnUnreadableSavedStateFailsAndLeavesTheFormHiddenAndUsable) {
  const auto broken = AnsiBytes("1=5\r\nH.Count=1\r\nH.0=H2024139999\r\n"); // month 13
  EXPECT_ANY_THROW(Form().ShowSavedBlank(broken.data(), static_cast<int32_t>(broken.size())));
  EXPECT_FALSE(Form().IsVisible());
  EXPECT_EQ(Form().Blank(), nullptr);

  // The failed load must not leave the view blank half bound: the same form has to accept a good
  // state straight afterwards.
  const auto state = AnsiBytes(kSavedState);
  Form().ShowSavedBlank(state.data(), static_cast<int32_t>(state.size()));
  EXPECT_EQ(Form().Blank(), Widget().ViewBlank());
  EXPECT_EQ(Control<QLabel>("lblNOrder").text(), Utf("4711"));
}

// The parameter tells whether a live blank is already on show when the call without a state
// arrives.
class SavedBlankWithoutState : public FormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SavedBlankWithoutState, ShowsTheWindowAndKeepsItsBlank) {
  const bool blankShownBefore = GetParam();
  auto blank = FormTestBlank::Make();
  if (blankShownBefore) {
    Form().ShowBlank(blank.get());
  }
  const uint8_t unused = 0;
  // Both forms of "no state" are tried: a null pointer, and a valid pointer with length 0, whose
  // byte must not be taken for content.
  for (const uint8_t* state : {static_cast<const uint8_t*>(nullptr), &unused}) {
    EXPECT_EQ(Form().ShowSavedBlank(state, 0), Form().WindowHandle());
  }
  EXPECT_TRUE(Form().IsVisible());
  EXPECT_EQ(Form().Blank(), blankShownBefore ? blank.get() : nullptr);
  // One notification in either case. On a hidden form the first of the two calls causes it and the
  // second adds none; on a visible form ShowBlank has caused it and both calls add none.
  EXPECT_EQ(Notifications(), (std::vector<uint32_t>{hmFormShown}));
}

INSTANTIATE_TEST_SUITE_P(Forms, SavedBlankWithoutState, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "FormShowingABlank" : "HiddenForm");
});

TEST_F(FormLifeCycle, ShowBlankBindsTheBlankWhileHidingReleasesIt) {
  auto blank = FormTestBlank::Make();
  Form().ShowBlank(blank.get());

  EXPECT_TRUE(Form().IsVisible());
  EXPECT_EQ(Form().Blank(), blank.get());
  EXPECT_EQ(blank->Form(), &Form());
  EXPECT_TRUE(blank->IsShown());
  EXPECT_EQ(blank->ShowCount(), 1);
  EXPECT_TRUE(blank->updatingWhileRead) << "the header is filled with the update counter raised";
  // The update counter must be back at zero once ShowBlank returns, although it was raised while
  // the blank was being read.
  EXPECT_FALSE(Form().IsUpdating());
  EXPECT_TRUE(Control<QWidget>("pnlHeader").isEnabled());
  EXPECT_TRUE(Control<QWidget>("tsMainFields").isEnabled());

  Form().HideForm();

  EXPECT_FALSE(Form().IsVisible());
  EXPECT_EQ(Form().Blank(), nullptr);
  // Hiding has to clear the pointers on both sides, since the blank lives on here and could
  // otherwise still reach a form that has dropped it.
  EXPECT_EQ(blank->Form(), nullptr);
  EXPECT_FALSE(blank->IsShown());
  EXPECT_EQ(Notifications(), (std::vector<uint32_t>{hmFormShown, hmFormHidden}));
}

TEST_F(FormLifeCycle, ShowingAnotherBlankReleasesTheFirst) {
  auto first = FormTestBlank::Make();
  auto second = FormTestBlank::Make();
  Form().ShowBlank(first.get());
  Form().ShowBlank(second.get());

  EXPECT_EQ(first->Form(), nullptr);
  EXPECT_EQ(second->Form(), &Form());
  EXPECT_EQ(Form().Blank(), second.get());
  EXPECT_TRUE(Form().IsVisible());
  EXPECT_EQ(Notifications(), (std::vector<uint32_t>{hmFormShown, hmFormHidden, hmFormShown}));
}

TEST_F(FormLifeCycle, ABlankShowsAndHidesItselfThroughThePluginsForm) {
  auto blank = FormTestBlank::Make();
  blank->ShowInForm(0);
  EXPECT_TRUE(blank->IsShown());

  blank->HideFromForm();
  EXPECT_FALSE(Form().IsVisible());
  EXPECT_EQ(blank->Form(), nullptr);
  EXPECT_EQ(Notifications(), (std::vector<uint32_t>{hmFormShown, hmFormHidden}));
}

TEST_F(FormLifeCycle, AShownBlankFreedByTheHostLeavesTheFormHiddenAndEmpty) {
  auto blank = FormTestBlank::Make();
  Form().ShowBlank(blank.get());
  // The blank is destroyed while still on show, so its destruction has to hide the form and clear
  // the form's pointer, or Blank() would return a dangling address.
  blank.reset();

  EXPECT_FALSE(Form().IsVisible());
  EXPECT_EQ(Form().Blank(), nullptr);
  EXPECT_EQ(Notifications(), (std::vector<uint32_t>{hmFormShown, hmFormHidden}));
}

TEST_F(FormLifeCycle, FreeingTheFormUnbindsTheShownBlank) {
  auto blank = FormTestBlank::Make();
  Form().ShowBlank(blank.get());
  // The registration owns the form, so this destroys it. From here on the test may look only at
  // the blank, which must no longer point to the freed form.
  PTRegistration().Form.reset();

  EXPECT_EQ(blank->Form(), nullptr);
  EXPECT_FALSE(blank->IsShown());
}

using FormStateDisplay = FormTest;

TEST_F(FormStateDisplay, GlyphAndPagesFollowTheStatusOfABlankWithoutSession) {
  struct Case {
    int32_t status;
    const char* glyph;
    QColor colour;
    bool editable;
  };
  // The glyph, its colour and the editable pages all follow from the status: open statuses give no
  // glyph and open pages, closed ones a coloured glyph and locked pages.
  const Case cases[] = {
      {bsInService, "", Qt::black, true},
      {bsPostponed, "", Qt::black, true},
      {bsArchived, "\U0001F5D0", Qt::blue, false}, // the symbol font's "4", pages
      {bsAnnulled, "\u2612", Qt::red, false},      // its 0xFD, a ballot box with X
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    auto blank = FormTestBlank::Make();
    blank->SetStatus(c.status);
    Form().ShowBlank(blank.get());
    const auto& glyph = Control<QLabel>("lblSource");
    EXPECT_EQ(glyph.text(), Utf(c.glyph));
    EXPECT_EQ(glyph.palette().color(QPalette::WindowText), c.colour);
    EXPECT_EQ(Control<QWidget>("tsMainFields").isEnabled(), c.editable);
    EXPECT_EQ(Control<QWidget>("tsAddFields").isEnabled(), c.editable);
    EXPECT_EQ(Control<QWidget>("pnlHeader").isEnabled(), c.editable);
    EXPECT_TRUE(Control<QWidget>("tsHistory").isEnabled());
    // Releases the blank before it goes out of scope at the end of the iteration, so that each row
    // starts from an empty, hidden form.
    Form().ShowBlank(nullptr);
  }
}

TEST_F(FormStateDisplay, GlyphShowsHowFarTheTelephonyOfTheBlanksSessionGot) {
  struct Case {
    const char* name;
    int32_t connection, sessionCall, callA;
    const char* glyph; // Unicode's equivalent of the symbol font's
  };
  // The rows are ordered by precedence, each taking away the strongest sign of the row before.
  // With 600, 500 and 501 all present the connection wins; with 0, 500, 501 the session's call
  // does; with only 501 left the attached call shows; with nothing but the session its own glyph
  // remains.
  const Case cases[] = {
      {"connection", 600, 500, 501, "\u2B01"},        // 0xF6
      {"call of the session", 0, 500, 501, "\u21E7"}, // 0xF1
      {"call attached", 0, 0, 501, "\u2B00"},         // 0xF5
      {"session alone", 0, 0, 0, "\u2B03"},           // 0xF7
  };
  // A fresh object manager is installed at once and the previous one kept in the guard, so objects
  // created for these handles do not mix with those of the shared manager. The guard puts the old
  // one back on every way out of the test. The lambda is mutable because it moves the captured
  // pointer out.
  const auto restoreManager =
      qScopeGuard([previous = ExchangeObjectManager(std::make_unique<tObjectManager>())]() mutable {
        ExchangeObjectManager(std::move(previous));
      });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.ServeInt(hmGetBlankConnection, 9, c.connection);
    host.ServeInt(hmGetSessionCall, 9, c.sessionCall);
    // The request carries the side's letter at +9 and expects the call handle at +10. Only side A
    // is given a call; any other letter gets 0, which stands for no call.
    host.Serve(hmGetBlankCall, [&c](uint32_t, BlockView* block) {
      block->setI32(10, block->u8(9) == 'A' ? c.callA : 0);
      return true;
    });
    auto blank = std::make_unique<FormTestBlank>(77, 300, -1, -1);
    blank->SetStatus(bsArchived); // a session outranks the closing status
    Form().ShowBlank(blank.get());
    const auto& glyph = Control<QLabel>("lblSource");
    EXPECT_EQ(glyph.text(), Utf(c.glyph));
    EXPECT_EQ(glyph.palette().color(QPalette::WindowText), QColor(Qt::black));
    Form().ShowBlank(nullptr);
  }
}

TEST_F(FormLifeCycle, ShowsCentredOnTheMainMonitor) {
  auto blank = FormTestBlank::Make();
  // Moves the window away from the centre first, so that the check can pass only if showing it
  // does the centring.
  Widget().move(0, 0);
  Form().ShowBlank(blank.get());

  EXPECT_EQ(Widget().geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
}

TEST_F(FormLifeCycle, ContentOriginIsThreePixelsIntoTheMainPanel) {
  auto blank = FormTestBlank::Make();
  Form().ShowBlank(blank.get());
  Widget().move(100, 200);
  // The origin is measured after the move and not taken as 100, 200, because a window frame may
  // shift the client area. The move comes after ShowBlank, which centres the window and would undo
  // it.
  const QPoint client = Widget().mapToGlobal(QPoint(0, 0));

  EXPECT_EQ(Form().GetContentOrigin(), (FormPoint{client.x() + 3, client.y() + 3}));
}

} // namespace
} // namespace pt::test

namespace pt::test {
namespace {

// The base form on a main monitor of a given width.
template <int Width> class FormOnScreen final : public TfmCustomMTF {
public:
  using TfmCustomMTF::TfmCustomMTF;
  // A virtual call made while the base constructor runs does not reach this override. The screen
  // width can therefore influence the size only in code that runs after construction, and moving
  // the shrinking into the TfmCustomMTF constructor would make the 800 row fail.
  int ScreenWidth() const override { return Width; }
};

// The width is a template argument, so each instance is a plain function with the factory's
// signature and needs no extra parameter or captured state.
template <int Width>
TfmCustomMTF* MakeFormOnScreen(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner) {
  return new FormOnScreen<Width>(facade, blankClass, owner);
}

TEST(FormCreation, ShrinksOnNarrowScreensBeforeShapingTheWindowWithItsShadow) {
  struct Case {
    QtBlankForm::WidgetFactory make;
    QSize size;
    int mainFontPixels;
    QSize shadow; // right shadow width, bottom shadow height
  };
  // The 800 row is the 1024 row scaled by 800/1024 and rounded: 439 gives 342.97, so 343; 522
  // gives 407.8, so 408; the 13 pixel font gives 10; the shadows of 8 and 10 give 6 and 8. The
  // 1280 row shows that wider screens do not enlarge the form.
  const Case cases[] = {
      {&MakeFormOnScreen<800>, QSize(343, 408), 10, QSize(6, 8)},
      {&MakeFormOnScreen<1024>, QSize(439, 522), 13, QSize(8, 10)},
      {&MakeFormOnScreen<1280>, QSize(439, 522), 13, QSize(8, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.width());
    QtBlankForm form(c.make, BlankClassOf<FormTestBlank>(), 0);
    QWidget& widget = *form.Widget();
    const int w = c.size.width();
    const int h = c.size.height();
    EXPECT_EQ(widget.size(), c.size);
    EXPECT_EQ(widget.findChild<QWidget*>("MainPanel")->font().pixelSize(), c.mainFontPixels);
    EXPECT_EQ(widget.findChild<QWidget*>("pnlRShadow")->minimumWidth(), c.shadow.width());
    EXPECT_EQ(widget.findChild<QWidget*>("pnlBShadow")->minimumHeight(), c.shadow.height());

    // The mask joins the main area with a shadow set off to the right and down, leaving two
    // corners cut out. For 343 by 408 with shadows of 6 and 8, the top row is covered up to x =
    // 337 and free from 338, the left column is free at y = 401, and the bottom row is covered
    // again at x = 6. If the mask were built before the shrinking, these points would belong to
    // the larger size.
    const QRegion shape = widget.mask();
    EXPECT_EQ(shape.boundingRect(), QRect(0, 0, w, h));
    EXPECT_TRUE(shape.contains(QPoint(0, 0)));
    EXPECT_TRUE(shape.contains(QPoint(w - 1, h - 1))) << "the shadow's far corner";
    EXPECT_TRUE(shape.contains(QPoint(w - c.shadow.width(), 0))) << "the main area's last column";
    EXPECT_FALSE(shape.contains(QPoint(w - c.shadow.width() + 1, 0))) << "beside the shadow's top";
    EXPECT_FALSE(shape.contains(QPoint(0, h - c.shadow.height() + 1))) << "below the main area";
    EXPECT_TRUE(shape.contains(QPoint(c.shadow.width(), h - 1)));
  }
}

} // namespace
} // namespace pt::test
