/*
 * Checks the complete plan of a message dialog, made in one call from its text, type, button set,
 * timeout answer and seconds. The plan carries the caption, the buttons in their fixed order, the
 * index of the default button and the answer for a cancel. Captions and button texts come from a
 * table that can be changed at run time, so the last test alters an entry and puts it back.
 */
#include "forms/model/MessageDialogPlan.h"

#include <gtest/gtest.h>

#include "forms/model/DialogTexts.h"

namespace pt {
namespace {

TEST(PlanMessageDialog, DefaultAndCancelButtonsByTheSet) {
  const struct {
    const char* name;
    TMsgDlgButtons buttons;
    const char* defaultButton; // nullptr: none
    // The set decides it: Cancel where there is one, No beside Yes, OK when it stands alone, and
    // mrNone for sets with none of these.
    int32_t cancelResult;
  } cases[] = {
      {"OK and Cancel", Buttons({mbOK, mbCancel}), "OK", mrCancel},
      {"Yes and No", Buttons({mbYes, mbNo}), "Yes", mrNo},
      {"OK alone", Buttons({mbOK}), "OK", mrOk},
      {"Abort, Retry, Ignore", Buttons({mbAbort, mbRetry, mbIgnore}), "Retry", mrNone},
      {"Yes to all and Help", Buttons({mbYesToAll, mbHelp}), nullptr, mrNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tMessageDialogPlan plan = PlanMessageDialog({"?", TMsgDlgType::mtWarning, c.buttons, mrNone, 0});
    if (c.defaultButton == nullptr) {
      EXPECT_EQ(plan.defaultButton, -1);
    } else {
      // Fatal on purpose: a negative index cast to size_t on the next line would read far outside
      // the list.
      ASSERT_GE(plan.defaultButton, 0);
      EXPECT_EQ(plan.buttons[static_cast<size_t>(plan.defaultButton)].name, c.defaultButton);
    }
    EXPECT_EQ(plan.cancelResult, c.cancelResult);
  }
}

TEST(PlanMessageDialog, ButtonsInTheFixedOrderWithTheirTextsAndAnswers) {
  const tMessageDialogPlan plan =
      PlanMessageDialog({"Отложить заказ?", TMsgDlgType::mtWarning,
                         Buttons({mbHelp, mbCancel, mbOK, mbYesToAll}), mrCancel, 10});
  EXPECT_EQ(plan.caption, "ВНИМАНИЕ !");
  EXPECT_EQ(plan.text, "Отложить заказ?");
  // Help is passed first and expected last, so the order of the call has no influence. Its mrNone
  // means it carries no answer of its own.
  const std::vector<tMessageButton> expected = {{"OK", "OK", mrOk},
                                                {"Cancel", "Отмена", mrCancel},
                                                {"YesToAll", "Да для всех", mrYesToAll},
                                                {"Help", "&Справка", mrNone}};
  EXPECT_EQ(plan.buttons, expected);
  EXPECT_EQ(plan.seconds, 10);
  EXPECT_EQ(plan.timeoutResult, mrCancel);
}

TEST(PlanMessageDialog, CaptionByTypeAndTheTableReadEachTime) {
  const struct {
    TMsgDlgType type;
    const char* caption;
  } cases[] = {{TMsgDlgType::mtWarning, "ВНИМАНИЕ !"},
               {TMsgDlgType::mtError, "ОШИБКА !!"},
               {TMsgDlgType::mtInformation, "Информация"},
               {TMsgDlgType::mtConfirmation, "Подтвердите .."},
               {TMsgDlgType::mtCustom, ""}};
  for (const auto& c : cases) {
    // A custom dialog has an empty caption, not the text of another type.
    EXPECT_EQ(PlanMessageDialog({"?", c.type, Buttons({mbOK}), mrNone, 0}).caption, c.caption);
  }
  const std::string before = DialogTextOf(dtCancel);
  SetDialogTextOf(dtCancel, "Нет уж");
  const tMessageDialogPlan changed =
      PlanMessageDialog({"?", TMsgDlgType::mtError, Buttons({mbOK, mbCancel}), mrCancel, 0});
  // The table is shared by the whole test program, so the old text goes back before the check. The
  // plan made earlier must still hold the changed text.
  SetDialogTextOf(dtCancel, before);
  // Index 1 is Cancel, because OK comes before it in the fixed order.
  EXPECT_EQ(changed.buttons[1].text, "Нет уж");
}

} // namespace
} // namespace pt
