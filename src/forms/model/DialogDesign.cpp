/*
 * Supplies the geometry of three dialogs as plain data. The pick list and the duplicate-action
 * dialog are fixed designs: their controls are added, alignment is resolved, and then the values
 * that depend on the resolved sizes are filled in. The message dialog has no stored design; its
 * rectangles are computed on each call from the font and text measurements the caller passes in.
 */
#include "forms/model/DialogDesign.h"

#include <algorithm>
#include <cmath>

#include "forms/model/FormDesignBuilder.h"
#include "forms/model/FormScaling.h"

namespace pt {

namespace {

using design::Add;

tFormDesign BuildPickList() {
  tFormDesign form;
  form.name = "TShowListForm";
  form.client = {269, 207};
  form.font = {"MS Sans Serif", 11, false};
  for (auto [name, kind] :
       {std::pair{"lbItems", tControlKind::ListBox}, std::pair{"clbItems", tControlKind::CheckList}}) {
    tControlDesign& list = Add(form, kind, name, "", {}, tAlign::Client);
    list.font = tFontDesign{"Courier New", 13, false};
    list.colour = kWhite;
    list.borderless = true;
    list.itemHeight = 16;
    list.tabStop = true;
  }
  // The last control added is clbItems, so the plain list is the one shown by default.
  form.controls.back().visible = false;
  form.tabOrder = {"lbItems", "clbItems"};
  design::ResolveAlignment(form);
  // The check list takes the same room when it is shown.
  form.At("clbItems").rect = form.At("lbItems").rect;
  return form;
}

tFormDesign BuildDuplicateAction() {
  tFormDesign form;
  form.name = "TfmQueryDuplicateAction";
  form.client = {393, 172};
  form.font = {"MS Sans Serif", 16, true};
  form.shadow = {4, 6};
  form.colour = tRgb{255, 255, 224};
  tControlDesign& main = Add(form, tControlKind::Panel, "MainPanel", "", {});
  main.bevel = tBevel::Lowered;
  main.bevelWidth = 2;
  main.borderWidth = 2;
  Add(form, tControlKind::Panel, "pnlRShadow", "", {}).colour = kBlack;
  Add(form, tControlKind::Panel, "pnlBShadow", "", {}).colour = kBlack;
  tControlDesign& top = Add(form, tControlKind::Panel, "pTop", "MainPanel", {0, 0, 0, 35}, tAlign::Top);
  top.bevel = tBevel::Raised;
  top.bevelWidth = 1;
  top.borderWidth = 1;
  top.colour = tRgb{255, 255, 176};
  tControlDesign& message = Add(form, tControlKind::Label, "lMsg", "pTop", {}, tAlign::Client);
  message.caption = "После дублирования, текущий бланк ...";
  message.textAlign = tTextAlign::Centre;
  message.verticallyCentred = true;
  message.font = tFontDesign{"MS Sans Serif", 13, true};
  message.focusControl = "lbDuplicateAction";
  Add(form, tControlKind::Panel, "pSep2", "MainPanel", {0, 0, 0, 18}, tAlign::Top);
  Add(form, tControlKind::Panel, "pSep1", "MainPanel", {0, 0, 0, 18}, tAlign::Bottom);
  tControlDesign& list =
      Add(form, tControlKind::ListBox, "lbDuplicateAction", "MainPanel", {}, tAlign::Client);
  list.borderless = true;
  list.font = tFontDesign{"MS Sans Serif", 16, true};
  // The order must follow tDuplicateAction, whose values 0, 1 and 2 are the indexes of these
  // lines.
  list.items = {"Отложить", "Архивировать", "Аннулировать"};
  list.tabStop = true;
  form.tabOrder = {"lbDuplicateAction"};
  design::ResolveAlignment(form);
  // The list has its final height only after ResolveAlignment, so the line height cannot be set
  // any earlier.
  tControlDesign& actions = form.At("lbDuplicateAction");
  actions.itemHeight =
      DuplicateActionItemHeight(actions.rect.height, static_cast<int32_t>(actions.items.size()));
  return form;
}

// Rounds to the nearest integer, halves away from zero: 10 * 7 / 4 = 17.5 gives 18. The product is
// formed in double, so it cannot overflow int32_t; the denominator must not be 0.
int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator) {
  return static_cast<int32_t>(std::lround(static_cast<double>(value) * numerator / denominator));
}

} // namespace

const tFormDesign& PickListDesign() {
  // Built on the first call and shared from then on, so the reference stays valid for later
  // callers.
  static const tFormDesign design = BuildPickList();
  return design;
}

const tFormDesign& DuplicateActionDesign() {
  static const tFormDesign design = BuildDuplicateAction();
  return design;
}

// Division drops the remainder: a height of 100 with 3 lines gives 33 and leaves 1 pixel over. The
// result is at least 1 when there are lines, and without lines the whole height is returned, which
// avoids dividing by zero.
int32_t DuplicateActionItemHeight(int32_t listHeight, int32_t lines) {
  return lines > 0 ? std::max(1, listHeight / lines) : listHeight;
}

int32_t MessageDialogFontPoints(int32_t screenWidth) {
  return static_cast<int32_t>(std::lround(11 * NarrowScreenFactor(screenWidth)));
}

// For characters of 7 by 16, a text of 200 by 16, an icon and two buttons, the margins are 14 and
// 16, the spacings 18 and 20, and a button is 88 by 28. Icon and text take 250 by 32, so the
// client area is 278 by 112.
tMessageDialogLayout MessageDialogLayout(const tMessageDialogInput& input) {
  const int32_t cx = input.averageCharWidth;
  const int32_t cy = input.charHeight;
  const int32_t hMargin = MulDiv(8, cx, 4);
  const int32_t vMargin = MulDiv(8, cy, 8);
  const int32_t hSpacing = MulDiv(10, cx, 4);
  const int32_t vSpacing = MulDiv(10, cy, 8);
  const int32_t buttonWidth = MulDiv(50, cx, 4);
  const int32_t buttonHeight = MulDiv(14, cy, 8);
  const int32_t buttonSpacing = MulDiv(4, cx, 4);

  const int32_t iconTextWidth = input.text.width + (input.hasIcon ? kMessageIconSize + hSpacing : 0);
  const int32_t iconTextHeight =
      input.hasIcon ? std::max(input.text.height, kMessageIconSize) : input.text.height;
  const int32_t count = input.buttons;
  // Without buttons the width is 0 rather than a negative gap; the height below still reserves the
  // button row.
  const int32_t groupWidth = count > 0 ? count * buttonWidth + (count - 1) * buttonSpacing : 0;

  tMessageDialogLayout layout;
  layout.client = {std::max(iconTextWidth, groupWidth) + 2 * hMargin,
                   iconTextHeight + buttonHeight + vSpacing + 2 * vMargin};
  layout.window = {input.screen.width / 2 - layout.client.width / 2,
                   input.screen.height / 2 - layout.client.height / 2, layout.client.width,
                   layout.client.height};
  if (input.hasIcon) {
    layout.icon = {hMargin, vMargin, kMessageIconSize, kMessageIconSize};
  }
  // The text starts after the icon and its spacing, at 64 in the example above, or at the margin
  // when there is no icon.
  layout.message = {iconTextWidth - input.text.width + hMargin, vMargin, input.text.width, input.text.height};
  // The client area is at least as wide as the button group plus both margins, so the row never
  // starts left of the margin. In the example the buttons stand at x 47 and 142, y 68.
  int32_t x = (layout.client.width - groupWidth) / 2;
  const int32_t y = iconTextHeight + vMargin + vSpacing;
  for (int32_t i = 0; i < count; ++i) {
    layout.buttons.push_back({x, y, buttonWidth, buttonHeight});
    x += buttonWidth + buttonSpacing;
  }
  return layout;
}

} // namespace pt
