// The forms' description: where every control of the registered form sits, what Tab visits,
// the accelerators, the scaling for narrow screens and the shadowed window shape.
#include "forms/model/FormDesign.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "forms/model/FormScaling.h"
#include "forms/model/FormShape.h"
#include "rtl/Codec.h"

namespace pt {

inline void PrintTo(const tDesignRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}

namespace {

const std::vector<const tFormDesign*>& AllForms() {
  static const std::vector<const tFormDesign*> forms{&BaseFormDesign(), &OrderFormDesign(),
                                                     &PINCodeFormDesign(), &DorvanFormDesign()};
  return forms;
}

// The external-card form at 1024 px, in the window's client coordinates.
const struct {
  const char* control;
  tDesignRect rect;
} kDorvanDesign[] = {
    {"MainPanel", {0, 0, 449, 457}},
    {"pnlRShadow", {449, 0, 8, 467}},
    {"pnlBShadow", {0, 457, 449, 10}},
    {"pnlHeader", {4, 4, 441, 41}},
    {"lblSource", {6, 6, 28, 37}},
    {"Panel2", {34, 6, 118, 37}},
    {"lblDate", {34, 6, 118, 16}},
    {"lblPaymType", {34, 22, 118, 21}},
    {"Panel6", {152, 6, 291, 37}},
    {"Label17", {152, 6, 20, 37}},
    {"lblNOrder", {172, 6, 271, 37}},
    {"pcPages", {4, 45, 441, 386}},
    {"tsMainFields", {4, 45, 441, 386}},
    {"tsHistory", {4, 45, 441, 386}},
    {"edHistory", {4, 45, 441, 386}},
    {"tbsPages", {4, 431, 441, 22}},
    {"pnlCalledParty", {4, 45, 441, 115}},
    {"Label3", {4, 45, 441, 16}},
    {"Label4", {8, 66, 78, 16}},
    {"edDestPlace", {87, 63, 250, 20}},
    {"edDestPlaceUnderline", {87, 84, 250, 1}},
    {"edDestCode", {342, 63, 98, 20}},
    {"Label5", {8, 90, 78, 16}},
    {"edDestPhones", {87, 87, 353, 20}},
    {"Label6", {8, 114, 78, 16}},
    {"edDestName", {87, 111, 353, 20}},
    {"edDestNameUnderline", {87, 132, 353, 1}},
    {"Label15", {8, 138, 78, 16}},
    {"edDestAddress", {87, 135, 353, 20}},
    {"pnlCallingParty", {4, 160, 441, 120}},
    {"lblCallingParty", {4, 160, 441, 16}},
    {"pnlAuthorizeData", {4, 176, 441, 28}},
    {"Label8", {8, 183, 78, 16}},
    {"edPIN", {87, 180, 177, 20}},
    {"edPINUnderline", {87, 201, 177, 1}},
    {"btnInfo", {360, 180, 53, 20}},
    {"pnlLocData", {4, 204, 441, 52}},
    {"Label1", {8, 209, 78, 16}},
    {"edLocPhones", {87, 206, 353, 20}},
    {"Label9", {8, 233, 78, 16}},
    {"edLocName", {87, 230, 353, 20}},
    {"pnlAddInfo", {4, 256, 441, 24}},
    {"imgAdditionalInfo", {5, 257, 439, 22}},
    {"pnlServices", {4, 280, 441, 105}},
    {"Label10", {4, 280, 441, 14}},
    {"Label12", {8, 297, 44, 16}},
    {"meOrderDate", {54, 294, 96, 20}},
    {"Label13", {160, 297, 52, 16}},
    {"meOrderTime", {214, 294, 52, 20}},
    {"Label14", {278, 297, 50, 16}},
    {"meZakDur", {330, 294, 110, 20}},
    {"meZakDurUnderline", {330, 315, 110, 1}},
    {"gbSLNotes", {4, 316, 220, 52}},
    {"lbxSLNotes", {6, 325, 216, 41}},
    {"gbServices", {225, 316, 220, 52}},
    {"lbxServices", {227, 325, 216, 41}},
    {"lblOrderPayment", {4, 368, 316, 17}},
    {"lblMaxDuration", {320, 368, 125, 17}},
    {"pnlPayment", {4, 385, 441, 46}},
    {"Label16", {4, 385, 441, 14}},
    {"lblTalkInfo", {4, 404, 150, 18}},
    {"lblTalkDate", {154, 404, 130, 18}},
    {"Label2", {288, 405, 54, 16}},
    {"edFullSumm", {344, 401, 96, 22}},
    {"edFullSummUnderline", {344, 424, 96, 1}},
    {"pnlAddFields", {4, 45, 441, 89}},
    {"gbNotes", {4, 134, 441, 297}},
    {"mmNotes", {6, 143, 437, 286}},
};

TEST(FormDesign, EveryControlOfTheRegisteredFormSitsWhereTheDesignPutsIt) {
  const tFormDesign& form = DorvanFormDesign();
  // 457 x 485 less the account panel's 24 px and a pixel would cut the account panel: the
  // form keeps the 467 px its panels need.
  EXPECT_EQ(form.client, (tDesignSize{457, 467}));
  for (const auto& [name, rect] : kDorvanDesign) {
    EXPECT_EQ(form.FormRect(name), rect) << name;
  }
}

TEST(FormDesign, TheOrderFormsDifferFromTheirParentsAsDesigned) {
  const tFormDesign& order = OrderFormDesign();
  EXPECT_EQ(order.client, (tDesignSize{465, 521}));
  EXPECT_EQ(order.FormRect("pnlHdrFreeSpace"), (tDesignRect{272, 6, 179, 37}));
  EXPECT_EQ(order.FormRect("edCategType"), (tDesignRect{320, 15, 124, 20}));
  EXPECT_EQ(order.FormRect("pnlAuthorizeData"), (tDesignRect{4, 176, 441, 35}));
  EXPECT_EQ(order.FormRect("pnlAddInfo"), (tDesignRect{4, 263, 441, 60}));
  EXPECT_EQ(order.FormRect("pnlCallingParty").height, 174);
  EXPECT_EQ(order.Find("edPIN"), nullptr);

  const tFormDesign& pin = PINCodeFormDesign();
  EXPECT_EQ(pin.client, (tDesignSize{456, 521}));
  EXPECT_FALSE(pin.At("pnlHdrFreeSpace").visible);
  EXPECT_FALSE(pin.At("edCategType").visible);
  EXPECT_TRUE(pin.At("btnInfo").visible);
  EXPECT_EQ(pin.FormRect("pnlAddInfo"), (tDesignRect{4, 256, 441, 60}));
  // Without the category the number takes the header's free room.
  EXPECT_EQ(pin.FormRect("Panel6"), (tDesignRect{152, 6, 290, 37}));

  EXPECT_FALSE(DorvanFormDesign().At("btnInfo").visible);
  EXPECT_EQ(BaseFormDesign().FormRect("pnlHeader"), (tDesignRect{4, 4, 423, 51}));
}

TEST(FormDesign, ParentsComeBeforeTheirChildrenAndNamesAreUnique) {
  for (const tFormDesign* form : AllForms()) {
    std::set<std::string> seen;
    for (const tControlDesign& control : form->controls) {
      EXPECT_TRUE(control.parent.empty() || seen.count(control.parent) == 1)
          << form->name << ": " << control.name << " before its parent " << control.parent;
      EXPECT_TRUE(seen.insert(control.name).second) << form->name << ": " << control.name << " twice";
    }
  }
}

TEST(FormDesign, TheFieldsLookAsDesigned) {
  const tFormDesign& form = DorvanFormDesign();
  for (const char* name : {"edDestPlace", "edDestCode", "edDestPhones", "edDestName", "edDestAddress",
                           "edLocPhones", "edLocName", "edPIN"}) {
    const tControlDesign& field = form.At(name);
    EXPECT_EQ(field.kind, tControlKind::Edit) << name;
    EXPECT_TRUE(field.upperCase) << name;
    EXPECT_TRUE(field.borderless) << name;
    EXPECT_EQ(field.font, (tFontDesign{"MS Sans Serif", 16, true})) << name;
    EXPECT_EQ(field.colour, (tRgb{255, 255, 255})) << name;
    ASSERT_NE(form.Find(std::string(name) + "Underline"), nullptr) << name;
  }
  EXPECT_EQ(form.At("meOrderDate").mask, "!99/99/9999;1; ");
  EXPECT_EQ(form.At("meOrderTime").mask, "!90:00;1; ");
  EXPECT_EQ(form.At("meZakDur").mask, "!999м.99с.;1; ");
  EXPECT_FALSE(form.At("edFullSumm").upperCase);
  EXPECT_EQ(form.At("MainPanel").colour, (tRgb{255, 255, 224}));
  EXPECT_EQ(form.At("pnlRShadow").colour, (tRgb{0, 0, 0}));
  EXPECT_EQ(form.At("lblMaxDuration").colour, (tRgb{255, 255, 176}));
  EXPECT_EQ(form.At("Label3").textColour, (tRgb{128, 128, 128}));
  EXPECT_EQ(form.At("mmNotes").font, (tFontDesign{"MS Sans Serif", 16, false}));
  EXPECT_EQ(form.At("tbsPages").items, (std::vector<std::string>{" Осн.поля ", " Доп.поля ", " История"}));
  EXPECT_EQ(BaseFormDesign().At("tbsPages").items,
            (std::vector<std::string>{" Осн.поля", " Доп.поля", " История "}));
  EXPECT_FALSE(form.At("pnlPayment").enabled);
  EXPECT_TRUE(form.At("edCategType").readOnly);
}

TEST(FormDesign, TabVisitsTheFieldsInTheDesignsOrder) {
  const std::vector<std::string> order{"edDestPlace",   "edDestCode",  "edDestPhones", "edDestName",
                                       "edDestAddress", "edLocPhones", "edLocName",    "edFullSumm",
                                       "meOrderDate",   "meOrderTime", "meZakDur",     "lbxSLNotes",
                                       "lbxServices",   "mmNotes",     "tbsPages",     "edHistory"};
  EXPECT_EQ(OrderFormDesign().tabOrder, order);
  std::vector<std::string> pinOrder = order;
  pinOrder.insert(pinOrder.begin() + 5, "edPIN");
  EXPECT_EQ(PINCodeFormDesign().tabOrder, pinOrder);
  EXPECT_EQ(DorvanFormDesign().tabOrder, pinOrder);
  // The tab order holds exactly the form's tab stops.
  for (const tFormDesign* form : AllForms()) {
    std::set<std::string> stops;
    for (const tControlDesign& control : form->controls) {
      if (control.tabStop) {
        stops.insert(control.name);
      }
    }
    EXPECT_EQ(std::set<std::string>(form->tabOrder.begin(), form->tabOrder.end()), stops) << form->name;
    EXPECT_EQ(stops.size(), form->tabOrder.size()) << form->name;
  }
  EXPECT_FALSE(DorvanFormDesign().At("edCategType").tabStop);
  EXPECT_FALSE(DorvanFormDesign().At("btnInfo").tabStop);
}

TEST(FormDesign, AcceleratorsAreUniquePerFormAndLabelsNameTheirField) {
  EXPECT_EQ(AcceleratorOf("&Катег."), "К");
  EXPECT_EQ(AcceleratorOf("Фамилия"), "");
  EXPECT_EQ(AcceleratorOf("A && B &c"), "c");
  const std::map<std::string, std::set<std::string>> expected{
      {"TfmCustomMTF", {}},
      {"TfmCustomMTF5", {"К", "1", "2", "А", "4", "7", "8", "9", "О", "У", "0", "З"}},
      {"TfmPINCodeMTF", {"1", "2", "А", "3", "И", "4", "7", "8", "9", "О", "У", "0", "З"}},
      {"TfmDorvanMTF", {"1", "2", "А", "3", "4", "7", "8", "9", "О", "У", "0", "З"}},
  };
  for (const tFormDesign* form : AllForms()) {
    std::set<std::string> keys;
    for (const tControlDesign& control : form->controls) {
      const std::string key = AnsiUpperCase(AcceleratorOf(control.caption));
      if (key.empty() || !control.visible) {
        continue;
      }
      EXPECT_TRUE(keys.insert(key).second) << form->name << ": " << key << " twice";
      if (control.kind == tControlKind::Label) {
        EXPECT_NE(form->Find(control.focusControl), nullptr) << form->name << ": " << control.name;
      }
    }
    EXPECT_EQ(keys, expected.at(form->name)) << form->name;
  }
}

// ---- Narrow screens and other resolutions -------------------------------------------------

TEST(FormScaling, OnAnEightHundredPixelScreenTheFormShrinksByOneFactor) {
  EXPECT_DOUBLE_EQ(NarrowScreenFactor(800), 800.0 / 1024);
  for (const int32_t width : {1024, 1280, 0, -5}) {
    EXPECT_DOUBLE_EQ(NarrowScreenFactor(width), 1.0) << width;
  }
  const tFormDesign scaled = Scaled(DorvanFormDesign(), NarrowScreenFactor(800));
  EXPECT_EQ(scaled.client, (tDesignSize{357, 365}));
  EXPECT_EQ(scaled.At("edDestPlace").rect, (tDesignRect{65, 14, 195, 16}));
  EXPECT_EQ(scaled.At("edDestPlace").font, (tFontDesign{"MS Sans Serif", 13, true}));
  EXPECT_EQ(scaled.At("lblOrderPayment").font->pixels, 9);
  EXPECT_EQ(scaled.font.pixels, 9);
  EXPECT_EQ(scaled.At("lbxServices").itemHeight, 13);
  // Neighbours stay flush after rounding.
  EXPECT_EQ(scaled.At("lblOrderPayment").rect.Right(), scaled.At("lblMaxDuration").rect.left);
  EXPECT_EQ(scaled.At("pnlCalledParty").rect.Bottom(), scaled.At("pnlCallingParty").rect.top);
  EXPECT_EQ(scaled.At("pnlServices").rect.Bottom(), scaled.At("pnlPayment").rect.top);
  // Every control within a pixel of its design rectangle times the factor.
  const double factor = 800.0 / 1024;
  for (const auto& [name, rect] : kDorvanDesign) {
    const tDesignRect placed = scaled.FormRect(name);
    EXPECT_LE(std::abs(placed.left - rect.left * factor), 1.5) << name;
    EXPECT_LE(std::abs(placed.top - rect.top * factor), 1.5) << name;
    EXPECT_LE(std::abs(placed.Right() - rect.Right() * factor), 1.5) << name;
    EXPECT_LE(std::abs(placed.Bottom() - rect.Bottom() * factor), 1.5) << name;
  }
}

TEST(FormScaling, FontsAdaptToAResolutionOtherThanTheDesigns) {
  const struct {
    tFontDesign font;
    bool shrink;
    int32_t dpi;
    tFontDesign adapted;
  } cases[] = {
      {{"MS Sans Serif", 16, true}, true, 96, {"MS Sans Serif", 16, true}}, // the design's screen
      {{"MS Sans Serif", 16, true}, true, 120, {"Arial", 13, true}},        // 12 pt lose 2
      {{"ms sans serif", 16, false}, false, 120, {"Arial", 16, false}},     // no shrinking
      {{"MS Sans Serif", 12, false}, true, 120, {"Arial", 12, false}},      // 9 pt stay
      {{"MS Sans Serif", 13, false}, true, 120, {"Arial", 10, false}},      // 9.75 pt lose 2
      {{"Arial", 16, false}, true, 120, {"Arial", 16, false}},              // adapted already
      {{"Courier New", 13, false}, true, 120, {"Courier New", 13, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AdaptedFont(c.font, c.shrink, c.dpi), c.adapted) << c.font.face << " " << c.font.pixels;
  }
  EXPECT_TRUE(IsEditKind(tControlKind::MaskedEdit));
  EXPECT_TRUE(IsEditKind(tControlKind::Memo));
  EXPECT_FALSE(IsEditKind(tControlKind::Label));
  EXPECT_FALSE(IsEditKind(tControlKind::ListBox));
}

// ---- The window's shape ----------------------------------------------------------------

TEST(FormShape, TheShadowIsTheMainAreaMovedByTheShadowPanelsSize) {
  const tShadowDesign shadow{8, 10};
  // A frameless window: the main area reaches a pixel under the shadow panels.
  EXPECT_EQ(ShadowedShape({457, 467}, shadow, {}), (tWindowShape{{0, 0, 450, 458}, {8, 10, 449, 457}}));
  // With a caption and a sizing frame both lie outside the shape.
  EXPECT_EQ(ShadowedShape({465, 493}, shadow, {18, 4, 4}),
            (tWindowShape{{4, 22, 450, 458}, {12, 32, 449, 457}}));
  // Shrunk for a narrow screen first, so that the shadow stays aligned.
  const tFormDesign scaled = Scaled(DorvanFormDesign(), NarrowScreenFactor(800));
  EXPECT_EQ(ShadowedShape(scaled.client, scaled.shadow, {}),
            (tWindowShape{{0, 0, 352, 358}, {6, 8, 351, 357}}));
}

} // namespace
} // namespace pt
