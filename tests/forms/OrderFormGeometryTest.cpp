// The external-card form's controls at their design places, on the screen it is laid out
// for and on a narrower one that shrinks it.
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "OrderFormFixture.h"
#include "forms/model/FormDesign.h"
#include "forms/model/FormScaling.h"

// Rectangles in failure messages.
inline void PrintTo(const QRect& r, std::ostream* out) {
  *out << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

namespace pt::test {
namespace {

// The registered form on a main monitor of the given width.
template <int kScreenWidth> class FormOnScreen final : public TfmDorvanMTF {
public:
  using TfmDorvanMTF::TfmDorvanMTF;

protected:
  int ScreenWidth() const override { return kScreenWidth; }
};

template <int kScreenWidth>
TfmCustomMTF* MakeFormOnScreen(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner) {
  return new FormOnScreen<kScreenWidth>(facade, blankClass, owner);
}

// Design rectangles in the window's client area at 1024 px.
const struct {
  const char* control;
  QRect design;
} kDesign[] = {
    {"pnlHeader", {4, 4, 441, 41}},         {"pnlCalledParty", {4, 45, 441, 115}},
    {"edDestPlace", {87, 63, 250, 20}},     {"edDestCode", {342, 63, 98, 20}},
    {"edDestPhones", {87, 87, 353, 20}},    {"edDestName", {87, 111, 353, 20}},
    {"edDestAddress", {87, 135, 353, 20}},  {"pnlCallingParty", {4, 160, 441, 120}},
    {"lblCallingParty", {4, 160, 441, 16}}, {"pnlAuthorizeData", {4, 176, 441, 28}},
    {"Label8", {8, 183, 78, 16}},           {"edPIN", {87, 180, 177, 20}},
    {"pnlLocData", {4, 204, 441, 52}},      {"edLocPhones", {87, 206, 353, 20}},
    {"edLocName", {87, 230, 353, 20}},      {"pnlAddInfo", {4, 256, 441, 24}},
    {"pnlServices", {4, 280, 441, 105}},    {"meOrderDate", {54, 294, 96, 20}},
    {"meOrderTime", {214, 294, 52, 20}},    {"meZakDur", {330, 294, 110, 20}},
    {"gbSLNotes", {4, 316, 220, 52}},       {"gbServices", {225, 316, 220, 52}},
    {"lblOrderPayment", {4, 368, 316, 17}}, {"lblMaxDuration", {320, 368, 125, 17}},
    {"pnlPayment", {4, 385, 441, 46}},      {"edFullSumm", {344, 401, 96, 22}},
    {"tbsPages", {4, 431, 441, 22}},
};

class OrderFormGeometry : public OrderFormTest {
protected:
  template <int kScreenWidth> void MakeForm() {
    PTRegistration().Form =
        std::make_unique<QtBlankForm>(&MakeFormOnScreen<kScreenWidth>, BlankClassOf<tDorvanMTF>(), 0);
  }
  QRect Placed(const char* name) {
    QWidget& control = Control<QWidget>(name);
    return QRect(control.mapTo(&Widget(), QPoint(0, 0)), control.size());
  }
  // Each edge within 2 px of the design, scaled.
  void ExpectDesign(double factor) {
    const auto scaled = [factor](int value) { return static_cast<int>(std::lround(value * factor)); };
    Widget().show();
    for (const auto& entry : kDesign) {
      const QRect placed = Placed(entry.control);
      const QRect& d = entry.design;
      const QRect want(scaled(d.left()), scaled(d.top()), scaled(d.width()), scaled(d.height()));
      EXPECT_LE(std::abs(placed.left() - want.left()), 2) << entry.control << " at " << placed.x();
      EXPECT_LE(std::abs(placed.top() - want.top()), 2) << entry.control << " at " << placed.y();
      EXPECT_LE(std::abs(placed.width() - want.width()), 2) << entry.control << " " << placed.width();
      EXPECT_LE(std::abs(placed.height() - want.height()), 2) << entry.control << " " << placed.height();
    }
  }
};

TEST_F(OrderFormGeometry, AtTheDesignWidthEveryControlIsWhereTheDesignPutsIt) {
  MakeForm<1024>();
  // 457 x 485 less the account panel's 24 px and one pixel, and 7 px more for borders that
  // take more than the design's: the account panel keeps its 24 px.
  EXPECT_EQ(Widget().size(), QSize(457, 467));
  ExpectDesign(1.0);
  // Two fifths across the main monitor, centred in its height.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(Widget().pos(), QPoint(screen.left() + screen.width() * 2 / 5 - 457 / 2,
                                   screen.top() + (screen.height() - 467) / 2));
}

TEST_F(OrderFormGeometry, OnAnEightHundredPixelScreenTheWholeFormShrinks) {
  MakeForm<800>();
  EXPECT_EQ(Widget().size(), QSize(357, 365));
  ExpectDesign(800.0 / 1024);
}

// Every control the description names is a widget of that name, where the description puts
// it (scaled on the narrow screen), with the font it gives; Tab visits them in its order.
class OrderFormFromDescription : public OrderFormGeometry {
protected:
  void ExpectDescription(double factor) {
    const tFormDesign design = Scaled(DorvanFormDesign(), factor);
    Widget().show();
    EXPECT_EQ(Widget().size(), QSize(design.client.width, design.client.height));
    for (const tControlDesign& control : design.controls) {
      const QRect placed = Placed(control.name.c_str());
      const tDesignRect want = design.FormRect(control.name);
      EXPECT_EQ(placed, QRect(want.left, want.top, want.width, want.height)) << control.name;
      EXPECT_EQ(Control<QWidget>(control.name.c_str()).isVisibleTo(&Widget()),
                control.visible && IsShown(design, control))
          << control.name;
      if (control.font) {
        EXPECT_EQ(Control<QWidget>(control.name.c_str()).font().pixelSize(), control.font->pixels)
            << control.name;
        EXPECT_EQ(Control<QWidget>(control.name.c_str()).font().bold(), control.font->bold) << control.name;
      }
    }
  }
  // Visible with its parents: only the first page shows.
  static bool IsShown(const tFormDesign& design, const tControlDesign& control) {
    for (const tControlDesign* c = &control; !c->parent.empty(); c = &design.At(c->parent)) {
      if (!c->visible || c->name == "tsAddFields" || c->name == "tsHistory") {
        return false;
      }
    }
    return control.visible;
  }
};

TEST_F(OrderFormFromDescription, EveryControlStandsWhereTheDescriptionPutsIt) {
  MakeForm<1024>();
  ExpectDescription(1.0);
}

TEST_F(OrderFormFromDescription, OnANarrowScreenEveryControlFollowsTheScaledDescription) {
  MakeForm<800>();
  ExpectDescription(NarrowScreenFactor(800));
}

TEST_F(OrderFormFromDescription, CaptionsNameTheirFieldsAndMasksKeepTheirPlaces) {
  MakeForm<1024>();
  for (const tControlDesign& control : DorvanFormDesign().controls) {
    const QString caption = QString::fromStdString(control.caption);
    if (!control.focusControl.empty()) {
      auto& label = Control<QLabel>(control.name.c_str());
      EXPECT_EQ(label.text(), caption) << control.name;
      ASSERT_NE(label.buddy(), nullptr) << control.name;
      EXPECT_EQ(label.buddy()->objectName().toStdString(), control.focusControl) << control.name;
    } else if (control.kind == tControlKind::GroupBox) {
      EXPECT_EQ(Control<QGroupBox>(control.name.c_str()).title(), caption) << control.name;
    }
  }
  // The design's optional digits are Qt's "0", its separators stay in the text, blanks fill.
  EXPECT_EQ(Control<QLineEdit>("meOrderDate").inputMask(), QStringLiteral("00.00.0000"));
  EXPECT_EQ(Control<QLineEdit>("meOrderTime").inputMask(), QStringLiteral("09:99"));
  EXPECT_EQ(Control<QLineEdit>("meZakDur").inputMask(), QString::fromUtf8("000м.00с."));
  EXPECT_TRUE(Control<QLineEdit>("edCategType").isReadOnly());
  EXPECT_FALSE(Control<QLineEdit>("edDestPlace").hasFrame());
  EXPECT_EQ(Control<QLineEdit>("edDestPlace").font().capitalization(), QFont::AllUppercase);
  EXPECT_EQ(Control<QLineEdit>("edFullSumm").font().capitalization(), QFont::MixedCase);
  EXPECT_EQ(Control<QWidget>("MainPanel").palette().color(QPalette::Window), QColor(255, 255, 224));
  EXPECT_EQ(Control<QWidget>("edDestPlaceUnderline").palette().color(QPalette::Window),
            QColor(128, 128, 128));
}

TEST_F(OrderFormFromDescription, TabVisitsTheControlsInTheDescriptionsOrder) {
  MakeForm<1024>();
  Widget().show();
  std::vector<std::string> chain;
  for (QWidget* w = Widget().nextInFocusChain(); w != &Widget(); w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) != 0 &&
        DorvanFormDesign().Find(w->objectName().toStdString()) != nullptr) {
      chain.push_back(w->objectName().toStdString());
    }
  }
  // The chain is a ring: it is read from the first field.
  const auto first = std::find(chain.begin(), chain.end(), "edDestPlace");
  ASSERT_NE(first, chain.end());
  std::rotate(chain.begin(), first, chain.end());
  EXPECT_EQ(chain, DorvanFormDesign().tabOrder);
}

} // namespace
} // namespace pt::test
