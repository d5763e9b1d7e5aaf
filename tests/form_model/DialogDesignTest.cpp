// The dialogs' design sizes: pick list, duplicate-action dialog, message dialog.
#include "forms/model/DialogDesign.h"

#include <gtest/gtest.h>

#include "DesignPrinters.h"

#include "forms/model/FormShape.h"

namespace pt {

namespace {

// The plain list and the check list fill the same 269 x 207 client area. The check list starts
// hidden, so it doesn't cover the other.
TEST(DialogDesign, ThePickListIsAllListInACourierFont) {
  const tFormDesign& form = PickListDesign();
  EXPECT_EQ(form.client, (tDesignSize{269, 207}));
  for (const char* name : {"lbItems", "clbItems"}) {
    const tControlDesign& list = form.At(name);
    EXPECT_EQ(list.rect, (tDesignRect{0, 0, 269, 207})) << name;
    EXPECT_EQ(list.font, (tFontDesign{"Courier New", 13, false})) << name;
    EXPECT_EQ(list.itemHeight, 16) << name;
  }
  EXPECT_EQ(form.At("clbItems").kind, tControlKind::CheckList);
  EXPECT_FALSE(form.At("clbItems").visible);
}

TEST(DialogDesign, TheDuplicateDialogStacksItsStripTheActionsAndTheShadows) {
  const tFormDesign& form = DuplicateActionDesign();
  EXPECT_EQ(form.client, (tDesignSize{393, 172}));
  const struct {
    const char* control;
    tDesignRect rect;
  } design[] = {
      {"MainPanel", {0, 0, 389, 166}},
      {"pnlRShadow", {389, 0, 4, 172}},
      {"pnlBShadow", {0, 166, 389, 6}},
      {"pTop", {4, 4, 381, 35}},
      {"lMsg", {6, 6, 377, 31}},
      {"pSep2", {4, 39, 381, 18}},
      {"lbDuplicateAction", {4, 57, 381, 87}},
      {"pSep1", {4, 144, 381, 18}},
  };
  // FormRect gives places relative to the form, so the strips can be added up: 4 + 35 = 39, + 18 =
  // 57, + 87 = 144, + 18 = 162, and 4 more reach the panel's bottom at 166. The shadows fill the
  // rest, 389 + 4 = 393 across and 166 + 6 = 172 down.
  for (const auto& [name, rect] : design) {
    EXPECT_EQ(form.FormRect(name), rect) << name;
  }
  // The three actions share the list's height.
  EXPECT_EQ(form.At("lbDuplicateAction").itemHeight, 29);
  // The list's 87 divided by 3 gives 29. Here 2 / 3 would round down to 0, and the height is kept
  // at 1.
  EXPECT_EQ(DuplicateActionItemHeight(2, 3), 1);
  EXPECT_EQ(form.At("lMsg").focusControl, "lbDuplicateAction");
  EXPECT_EQ(ShadowedShape(form.client, form.shadow, {}), (tWindowShape{{0, 0, 390, 167}, {4, 6, 389, 166}}));
}

TEST(DialogDesign, TheMessageDialogFollowsItsFontsAverageCharacter) {
  EXPECT_EQ(MessageDialogFontPoints(1024), 11);
  EXPECT_EQ(MessageDialogFontPoints(800), 9);

  const tMessageDialogLayout question = MessageDialogLayout({7, 13, {200, 13}, true, 2, {1024, 768}});
  // With a 7 x 13 character the width is 14 + 32 + 18 + 200 + 14 = 278, and (1024 - 278) / 2 = 373
  // centres the window. The buttons take 88 + 7 + 88 = 183, which leaves 47 on the left after
  // rounding down.
  EXPECT_EQ(question.client, (tDesignSize{278, 97}));
  EXPECT_EQ(question.window, (tDesignRect{373, 336, 278, 97}));
  EXPECT_EQ(question.icon, (tDesignRect{14, 13, 32, 32}));
  EXPECT_EQ(question.message, (tDesignRect{64, 13, 200, 13}));
  ASSERT_EQ(question.buttons.size(), 2u);
  EXPECT_EQ(question.buttons[0], (tDesignRect{47, 61, 88, 23}));
  EXPECT_EQ(question.buttons[1], (tDesignRect{142, 61, 88, 23}));

  // Without an icon the text starts at the margin; the buttons' row is kept empty.
  const tMessageDialogLayout note = MessageDialogLayout({7, 13, {100, 26}, false, 0, {1024, 768}});
  // The width is 14 + 100 + 14 = 128. The height still counts the 23 of a button: 13 + 26 + 16 +
  // 23 + 13 = 91.
  EXPECT_EQ(note.client, (tDesignSize{128, 91}));
  EXPECT_EQ(note.icon, (tDesignRect{}));
  EXPECT_EQ(note.message, (tDesignRect{14, 13, 100, 26}));
  EXPECT_TRUE(note.buttons.empty());
}

} // namespace
} // namespace pt
