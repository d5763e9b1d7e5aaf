// The forms' description: where every control of the registered form sits, what Tab visits,
// the accelerators, the scaling for narrow screens and the shadowed window shape.
#include "forms/model/FormDesign.h"

#include <gtest/gtest.h>

#include "DesignPrinters.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/model/DialogDesign.h"
#include "forms/model/FormScaling.h"
#include "forms/model/FormShape.h"
#include "rtl/Codec.h"

namespace pt {

namespace {

// The list holds pointers, so it relies on each design function returning a reference to an object
// that outlives the call. The static vector is filled once, at the first call.
const std::vector<const tFormDesign*>& AllForms() {
  static const std::vector<const tFormDesign*> forms{&BaseFormDesign(), &OrderFormDesign(),
                                                     &PINCodeFormDesign(), &DorvanFormDesign()};
  return forms;
}

// The external-card form at 1024 px, in the window's client coordinates.
const struct {
  const char* control;
  // Left, top, width and height. MainPanel is 449 wide, so pnlRShadow starts at 449, and 449 + 8
  // gives the client width of 457. The pages tsMainFields and tsHistory lie over each other and so
  // share one rectangle.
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
    {"Label17", {152, 6, 26, 37}},
    {"lblNOrder", {178, 6, 265, 37}},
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
    {"lbxSLNotes", {7, 333, 214, 32}},
    {"gbServices", {225, 316, 220, 52}},
    {"lbxServices", {228, 333, 214, 32}},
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
    {"mmNotes", {7, 151, 435, 277}},
};

// FormRect answers in the form's client coordinates, while a control's own rect counts from its
// parent's corner: edDestPlace stands at 87, 63 here, which is 83, 18 from the corner of the panel
// at 4, 45.
TEST(FormDesign, EveryControlOfTheRegisteredFormSitsWhereTheDesignPutsIt) {
  const tFormDesign& form = DorvanFormDesign();
  // 457 x 485 less the account panel's 24 px and a pixel would cut the account panel: the
  // form keeps the 467 px its panels need.
  EXPECT_EQ(form.client, (tDesignSize{457, 467}));
  // The first page's panels form a stack in the table: 45 + 115 = 160, 160 + 120 = 280, 280 + 105
  // = 385 and 385 + 46 = 431, where tbsPages begins. A new height for one panel needs new expected
  // tops for those below it.
  for (const auto& [name, rect] : kDorvanDesign) {
    EXPECT_EQ(form.FormRect(name), rect) << name;
  }
}

TEST(FormDesign, TheOrderFormsDifferFromTheirParentsAsDesigned) {
  const tFormDesign& order = OrderFormDesign();
  EXPECT_EQ(order.client, (tDesignSize{465, 521}));
  EXPECT_EQ(order.FormRect("pnlHdrFreeSpace"), (tDesignRect{272, 6, 179, 37}));
  EXPECT_EQ(order.FormRect("edCategType"), (tDesignRect{320, 15, 124, 20}));
  // The calling party's parts fill its width.
  EXPECT_EQ(order.FormRect("pnlAuthorizeData"), (tDesignRect{4, 176, 449, 35}));
  // The panel starts 7 px lower than the 256 of the external-card form, because pnlAuthorizeData
  // above it is 35 px high here instead of 28.
  EXPECT_EQ(order.FormRect("pnlAddInfo"), (tDesignRect{4, 263, 449, 60}));
  EXPECT_EQ(order.FormRect("pnlCallingParty").height, 174);
  EXPECT_EQ(order.Find("edPIN"), nullptr);

  const tFormDesign& pin = PINCodeFormDesign();
  EXPECT_EQ(pin.client, (tDesignSize{456, 521}));
  EXPECT_FALSE(pin.At("pnlHdrFreeSpace").visible);
  EXPECT_FALSE(pin.At("edCategType").visible);
  EXPECT_TRUE(pin.At("btnInfo").visible);
  EXPECT_EQ(pin.FormRect("pnlAddInfo"), (tDesignRect{4, 256, 440, 60}));
  EXPECT_EQ(pin.FormRect("imgAdditionalInfo"), (tDesignRect{5, 257, 438, 58}));
  // Without the category the number takes the header's free room.
  EXPECT_EQ(pin.FormRect("Panel6"), (tDesignRect{152, 6, 290, 37}));

  EXPECT_FALSE(DorvanFormDesign().At("btnInfo").visible);
  EXPECT_EQ(BaseFormDesign().FormRect("pnlHeader"), (tDesignRect{4, 4, 423, 51}));
}

TEST(FormDesign, ParentsComeBeforeTheirChildrenAndNamesAreUnique) {
  for (const tFormDesign* form : AllForms()) {
    // The set holds the names already passed, so a parent that is missing fails just like one
    // listed too late. Code that goes through the list in order can count on having met the parent
    // first.
    std::set<std::string> seen;
    for (const tControlDesign& control : form->controls) {
      EXPECT_TRUE(control.parent.empty() || seen.count(control.parent) == 1)
          << form->name << ": " << control.name << " before its parent " << control.parent;
      EXPECT_TRUE(seen.insert(control.name).second) << form->name << ": " << control.name << " twice";
    }
  }
}

TEST(FormDesign, EveryShownControlLiesInsideItsParent) {
  // The dashed rulers are longer than a narrower panel is wide: the panel cuts them.
  const std::set<std::string> cut{"Label3", "Label10", "Label16"};
  for (const tFormDesign* form : AllForms()) {
    for (const tControlDesign& control : form->controls) {
      if (!IsEffectivelyVisible(*form, control.name) || cut.count(control.name) == 1) {
        continue;
      }
      const tDesignRect& r = control.rect;
      // A child's rectangle counts from its parent's corner, so the parent's size is enough here
      // and its position plays no part. A control without a parent is measured against the client
      // area.
      const tDesignSize parent = control.parent.empty() ? form->client
                                                        : tDesignSize{form->At(control.parent).rect.width,
                                                                      form->At(control.parent).rect.height};
      // Touching the parent's edge is allowed, since panels lie flush with one another. An empty
      // rectangle is not: the control would count as shown without covering a pixel.
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.Right() <= parent.width && r.Bottom() <= parent.height &&
                  r.width > 0 && r.height > 0)
          << form->name << ": " << control.name;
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
    // A borderless field has its line in a separate control named after it. The table leaves one
    // free pixel between them: edPIN ends at 180 + 20 = 200 and edPINUnderline lies at 201.
    ASSERT_NE(form.Find(std::string(name) + "Underline"), nullptr) << name;
  }
  EXPECT_EQ(form.At("meOrderDate").mask, "!99/99/9999;1; ");
  EXPECT_EQ(form.At("meOrderTime").mask, "!90:00;1; ");
  EXPECT_EQ(form.At("meZakDur").mask, "!999м.99с.;1; ");
  // The length is that of the mask's first part without the leading exclamation mark: 99/99/9999
  // has 10 characters, 90:00 has 5 and 999м.99с. has 9, counted in characters and not in bytes.
  EXPECT_EQ(form.At("meOrderDate").maxLength, 10);
  EXPECT_EQ(form.At("meOrderTime").maxLength, 5);
  EXPECT_EQ(form.At("meZakDur").maxLength, 9);
  EXPECT_EQ(form.At("edDestPlace").maxLength, 0);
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
  // edFullSumm is in the list although its panel is disabled in the external-card form. The order
  // names the design's stops, and the keyboard rules pass over a disabled one when the key is
  // pressed.
  const std::vector<std::string> order{"edDestPlace",   "edDestCode",  "edDestPhones", "edDestName",
                                       "edDestAddress", "edLocPhones", "edLocName",    "edFullSumm",
                                       "meOrderDate",   "meOrderTime", "meZakDur",     "lbxSLNotes",
                                       "lbxServices",   "mmNotes",     "tbsPages",     "edHistory"};
  EXPECT_EQ(OrderFormDesign().tabOrder, order);
  std::vector<std::string> pinOrder = order;
  // Index 5 is the place of edLocPhones, so edPIN comes right after edDestAddress and the rest
  // move back by one.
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
    // A set drops repeats, so the comparison above would accept a tab order that names a control
    // twice. The sizes differ in that case.
    EXPECT_EQ(stops.size(), form->tabOrder.size()) << form->name;
  }
  EXPECT_FALSE(DorvanFormDesign().At("edCategType").tabStop);
  EXPECT_FALSE(DorvanFormDesign().At("btnInfo").tabStop);
}

TEST(FormDesign, AcceleratorsAreUniquePerFormAndLabelsNameTheirField) {
  // The result is the character after a single ampersand, in the case it was written, or an empty
  // string. A doubled ampersand marks nothing, so in "A && B &c" the c is found.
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
      // A label cannot hold the focus, so its accelerator passes the focus to focusControl. A name
      // the form does not have would leave the key without a target.
      if (control.kind == tControlKind::Label) {
        EXPECT_NE(form->Find(control.focusControl), nullptr) << form->name << ": " << control.name;
      }
    }
    // The at call throws for a name that has no entry, so a form added to AllForms needs its row
    // in the map, an empty one if it has no accelerators.
    EXPECT_EQ(keys, expected.at(form->name)) << form->name;
  }
}

TEST(FormDesign, WhatAControlInheritsIsResolvedUpItsParents) {
  const tFormDesign& form = DorvanFormDesign();
  // The nearest setting wins on the way up: edPIN's own 16 px come before the main panel's 13, and
  // pnlRShadow, which lies outside the main panel, gets the form's 11.
  EXPECT_EQ(EffectiveFont(form, "Label4"), (tFontDesign{"MS Sans Serif", 13, false}));     // the main panel's
  EXPECT_EQ(EffectiveFont(form, "pnlRShadow"), (tFontDesign{"MS Sans Serif", 11, false})); // the form's
  EXPECT_EQ(EffectiveFont(form, "edPIN"), (tFontDesign{"MS Sans Serif", 16, true}));
  EXPECT_EQ(EffectiveColour(form, "Label4"), (tRgb{255, 255, 224}));
  EXPECT_EQ(EffectiveColour(form, "edPIN"), (tRgb{255, 255, 255}));
  EXPECT_EQ(EffectiveColour(form, "pnlRShadow"), (tRgb{0, 0, 0}));
  EXPECT_EQ(EffectiveColour(form, "MainPanel"), (tRgb{255, 255, 224}));
  EXPECT_EQ(EffectiveColour(form, "pnlBShadow"), (tRgb{0, 0, 0}));
  EXPECT_EQ(EffectiveColour(DuplicateActionDesign(), "pSep1"), (tRgb{255, 255, 224})); // the form's
  EXPECT_FALSE(IsEffectivelyEnabled(form, "edFullSumm")); // on the disabled payment panel
  EXPECT_TRUE(IsEffectivelyEnabled(form, "edDestCode"));
  EXPECT_FALSE(IsEffectivelyVisible(form, "btnInfo"));
  EXPECT_FALSE(IsEffectivelyVisible(PINCodeFormDesign(), "edCategTypeUnderline"));
  EXPECT_TRUE(IsEffectivelyVisible(PINCodeFormDesign(), "btnInfo"));
  EXPECT_THROW((void)EffectiveFont(form, "noSuchControl"), std::out_of_range);
}

TEST(FormDesign, TheOrderFormsAppearTwoFifthsAcrossTheScreenTheBaseFormCentred) {
  EXPECT_EQ(BaseFormDesign().position, tFormPosition::ScreenCentre);
  EXPECT_EQ(DorvanFormDesign().position, tFormPosition::TwoFifths);
  const tDesignRect screen{100, 50, 1024, 768};
  // The window's centre goes to two fifths of the width: 1024 * 2 / 5 = 409 less 457 / 2 = 228,
  // plus the screen's own left of 100, gives 281. Vertically it is centred, (768 - 467) / 2 = 150,
  // with fractions dropped. The screen's corner is not 0, 0, so a forgotten origin would show.
  EXPECT_EQ(PlacedOnScreen(tFormPosition::TwoFifths, {457, 467}, screen),
            (tDesignRect{100 + 409 - 228, 50 + 150, 457, 467}));
  EXPECT_EQ(PlacedOnScreen(tFormPosition::ScreenCentre, {439, 522}, screen),
            (tDesignRect{100 + 292, 50 + 123, 439, 522}));
}

// ---- Narrow screens and other resolutions -------------------------------------------------

TEST(FormScaling, OnAnEightHundredPixelScreenTheFormShrinksByOneFactor) {
  EXPECT_DOUBLE_EQ(NarrowScreenFactor(800), 800.0 / 1024);
  // The design width and anything wider keep the full size. A width of zero or less also gives
  // 1.0, as scaling by it would leave a form without a size.
  for (const int32_t width : {1024, 1280, 0, -5}) {
    EXPECT_DOUBLE_EQ(NarrowScreenFactor(width), 1.0) << width;
  }
  const tFormDesign scaled = Scaled(DorvanFormDesign(), NarrowScreenFactor(800));
  EXPECT_EQ(scaled.client, (tDesignSize{357, 365}));
  // The design has 83, 18, 250, 20 within the panel. Times 0.78125 the left edge 83 becomes 65 and
  // the right edge 333 becomes 260, which leaves a width of 195; the top 18 becomes 14 and the
  // bottom 38 becomes 30, which leaves 16.
  EXPECT_EQ(scaled.At("edDestPlace").rect, (tDesignRect{65, 14, 195, 16}));
  EXPECT_EQ(scaled.At("edDestPlace").font, (tFontDesign{"MS Sans Serif", 13, true}));
  EXPECT_EQ(scaled.At("lblOrderPayment").font->pixels, 9);
  EXPECT_EQ(scaled.font.pixels, 9);
  EXPECT_EQ(scaled.At("lbxServices").itemHeight, 13);
  // Neighbours stay flush after rounding.
  EXPECT_EQ(scaled.At("lblOrderPayment").rect.Right(), scaled.At("lblMaxDuration").rect.left);
  // The panels meet 115 px below the page's top, and 115 * 0.78125 = 89.8 makes both edges 90. An
  // edge rounded differently on the two sides would open a gap or an overlap.
  EXPECT_EQ(scaled.At("pnlCalledParty").rect.Bottom(), scaled.At("pnlCallingParty").rect.top);
  EXPECT_EQ(scaled.At("pnlServices").rect.Bottom(), scaled.At("pnlPayment").rect.top);
  // Every control within a pixel of its design rectangle times the factor.
  const double factor = 800.0 / 1024;
  for (const auto& [name, rect] : kDorvanDesign) {
    const tDesignRect placed = scaled.FormRect(name);
    // The tolerance is above half a pixel because a form rectangle is the sum of offsets from
    // nested parents, each rounded on its own, so that their errors can add up.
    EXPECT_LE(std::abs(placed.left - rect.left * factor), 1.5) << name;
    EXPECT_LE(std::abs(placed.top - rect.top * factor), 1.5) << name;
    EXPECT_LE(std::abs(placed.Right() - rect.Right() * factor), 1.5) << name;
    EXPECT_LE(std::abs(placed.Bottom() - rect.Bottom() * factor), 1.5) << name;
  }
}

TEST(FormScaling, ShrinksTheFormItsControlsAndTheFontsSetOnThem) {
  tFormDesign form;
  form.client = {400, 300};
  form.font = {"MS Sans Serif", 16, false};
  form.shadow = {8, 10};
  tControlDesign fixed;
  fixed.name = "fixed";
  fixed.rect = {10, 20, 100, 21};
  fixed.font = tFontDesign{"MS Sans Serif", 12, true};
  tControlDesign inheriting;
  inheriting.name = "inheriting";
  inheriting.parent = "fixed";
  inheriting.itemHeight = 1;
  form.controls = {fixed, inheriting};

  const tFormDesign half = Scaled(form, 0.5);
  EXPECT_EQ(half.client, (tDesignSize{200, 150}));
  EXPECT_EQ(half.font.pixels, 8);
  EXPECT_EQ(half.shadow.width, 4);
  EXPECT_EQ(half.shadow.height, 5);
  // The top 20 becomes 10 and the bottom 20 + 21 = 41 becomes 20.5, rounded to 21, so the height
  // is 11.
  EXPECT_EQ(half.At("fixed").rect, (tDesignRect{5, 10, 50, 11}));
  EXPECT_EQ(half.At("fixed").font, (tFontDesign{"MS Sans Serif", 6, true}));
  EXPECT_FALSE(half.At("inheriting").font.has_value()) << "an inherited font follows its parent";
  EXPECT_EQ(half.At("inheriting").itemHeight, 1) << "never below a pixel";
  // A tenth of a pixel would round to 0, so this case shows the lower limit of one pixel at work.
  EXPECT_EQ(Scaled(tFontDesign{"Arial", 1, false}, 0.1).pixels, 1);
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
    // Sizes are reckoned at 96 px to the inch: 16 px * 72 / 96 = 12 pt, less 2 is 10 pt, and 10 *
    // 96 / 72 = 13.3 gives 13 px. Likewise 13 px are 9.75 pt, less 2 is 7.75 pt, or 10 px. The
    // face changes even where the size stays, and its name is matched without regard to letter
    // case.
    EXPECT_EQ(AdaptedFont(c.font, c.shrink, c.dpi), c.adapted) << c.font.face << " " << c.font.pixels;
  }
  EXPECT_TRUE(IsEditKind(tControlKind::MaskedEdit));
  EXPECT_TRUE(IsEditKind(tControlKind::Memo));
  EXPECT_FALSE(IsEditKind(tControlKind::Label));
  EXPECT_FALSE(IsEditKind(tControlKind::ListBox));
}

// ---- The window's shape ----------------------------------------------------------------

TEST(FormShape, TheShadowIsTheMainAreaMovedByTheShadowPanelsSize) {
  // The main area is the window less the shadow, 457 - 8 = 449 by 467 - 10 = 457, and one pixel
  // more each way for the first rectangle. The second has the plain size and starts at 8, 10, so
  // it ends exactly at the window's edge. In the framed case the 4 px frame and the 18 px caption
  // move both by 4 and 22.
  const tShadowDesign shadow{8, 10};
  // A frameless window: the main area reaches a pixel under the shadow panels.
  EXPECT_EQ(ShadowedShape({457, 467}, shadow, {}), (tWindowShape{{0, 0, 450, 458}, {8, 10, 449, 457}}));
  // With a caption and a sizing frame both lie outside the shape.
  EXPECT_EQ(ShadowedShape({465, 493}, shadow, {18, 4, 4}),
            (tWindowShape{{4, 22, 450, 458}, {12, 32, 449, 457}}));
  // Shrunk for a narrow screen first, so that the shadow stays aligned.
  const tFormDesign scaled = Scaled(DorvanFormDesign(), NarrowScreenFactor(800));
  // The shadow shrinks to 8 * 0.78125 = 6 and 10 * 0.78125 = 8. Within the client area of 357 by
  // 365 that leaves 351 by 357 for the shadow and one pixel more each way for the main area.
  EXPECT_EQ(ShadowedShape(scaled.client, scaled.shadow, {}),
            (tWindowShape{{0, 0, 352, 358}, {6, 8, 351, 357}}));
}

} // namespace
} // namespace pt
