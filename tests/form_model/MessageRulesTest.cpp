// What the message dialogs decide, whatever draws them: buttons, default and cancel, captions,
// the numbered texts and the count-down.

#include "forms/model/MessageRules.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

// Every row lists its buttons in one order and expects them in the fixed one, so {Cancel, OK}
// comes out as OK, Cancel. The empty set is valid too: no buttons, no default and mrNone for Esc.
TEST(MessageRules, ButtonsShowInTheirOrderWithEnterAndEscAnswersOfTheSet) {
  const struct {
    TMsgDlgButtons buttons;
    std::vector<std::string> names;
    // A button identifier, not an index into the list of buttons.
    int enter;  // the default button, -1 none
    int escape; // the result Esc gives
  } cases[] = {
      {Buttons({mbCancel, mbOK}), {"OK", "Cancel"}, mbOK, mrCancel},
      {Buttons({mbNo, mbYes}), {"Yes", "No"}, mbYes, mrNo},
      {Buttons({mbOK}), {"OK"}, mbOK, mrOk},
      {Buttons({mbRetry, mbAbort, mbIgnore}), {"Abort", "Retry", "Ignore"}, mbRetry, mrNone},
      {Buttons({mbHelp, mbYesToAll}), {"YesToAll", "Help"}, -1, mrNone},
      {0, {}, -1, mrNone},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (const tMessageButton& button : MessageButtons(c.buttons)) {
      names.emplace_back(button.name);
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(DefaultButton(c.buttons), c.enter);
    EXPECT_EQ(CancelResult(c.buttons), c.escape);
  }
  EXPECT_EQ(MessageButtons(Buttons({mbHelp}))[0].result, mrNone) << "Help never closes";
}

// CaptionTextId gives an optional number that DialogTextOf turns into text; a custom dialog has no
// number, so its result must be tested before it is dereferenced.
TEST(MessageRules, CaptionsAndButtonTextsComeFromTheNumberedTexts) {
  EXPECT_EQ(DialogTextOf(*CaptionTextId(TMsgDlgType::mtWarning)), "ВНИМАНИЕ !");
  EXPECT_EQ(DialogTextOf(*CaptionTextId(TMsgDlgType::mtError)), "ОШИБКА !!");
  EXPECT_EQ(DialogTextOf(*CaptionTextId(TMsgDlgType::mtInformation)), "Информация");
  EXPECT_EQ(DialogTextOf(*CaptionTextId(TMsgDlgType::mtConfirmation)), "Подтвердите ..");
  EXPECT_FALSE(CaptionTextId(TMsgDlgType::mtCustom).has_value());
  EXPECT_EQ(DialogTextOf(MessageButtons(Buttons({mbCancel}))[0].textId), "Отмена");
  const std::string before = DialogTextOf(dtCancel);
  SetDialogTextOf(dtCancel, "Нет уж");
  EXPECT_EQ(DialogTextOf(dtCancel), "Нет уж");
  // Put back because the other tests of the program read the same table.
  SetDialogTextOf(dtCancel, before);
  // A number outside the table gives an empty text, not a failure.
  EXPECT_EQ(DialogTextOf(999), "");
}

TEST(MessageRules, TheCountdownClosesOnItsLastTickAndNeverWithoutSeconds) {
  // With 10 seconds the first nine ticks return nothing and the tenth returns mrCancel. Later
  // ticks are empty again, so the caller gets the answer a single time.
  tCountdown ten(10, mrCancel);
  for (int tick = 1; tick < 10; ++tick) {
    EXPECT_FALSE(ten.Tick().has_value()) << tick;
  }
  EXPECT_EQ(ten.Tick(), std::optional<int32_t>(mrCancel));
  EXPECT_FALSE(ten.Tick().has_value()) << "closed once";
  // Zero and negative seconds both mean no time limit.
  for (int32_t seconds : {0, -5}) {
    tCountdown never(seconds, mrYes);
    for (int tick = 0; tick < 100; ++tick) {
      ASSERT_FALSE(never.Tick().has_value());
    }
    // Without a limit the ticks must not count down either: -5 is still -5 after a hundred of
    // them.
    EXPECT_EQ(never.Remaining(), seconds);
  }
}

} // namespace
} // namespace pt
