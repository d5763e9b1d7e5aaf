// A back-end's events routed to the model's rules: which rule a key, a focus move, a menu
// choice, a tab, the next-page request and the window's showing and activation reach.

#include "forms/model/FormEvents.h"

#include <gtest/gtest.h>

#include "FakeFormView.h"
#include "NotingKeyboardForm.h"
#include "forms/model/BlankCommands.h"
#include "forms/model/BlankMenu.h"
#include "forms/model/FormKeyboard.h"
#include "forms/model/OrderFormEditing.h"
#include "forms/model/VirtualKeyCodes.h"
#include "frame/HostLink.h"
#include "support/TestHost.h"

namespace pt {
namespace {

// The form's side of every rule, noting what reached it.
class NotingForm final : public tNotingKeyboardForm,
                         public tWindowForm,
                         public tCommandForm,
                         public tOrderEditingForm {
public:
  // One override here answers for each base that declares this function. It passes the call to the
  // noting version, so a release lands in the same log whichever rule asks for it.
  void ReleaseBlank() override { tNotingKeyboardForm::ReleaseBlank(); }
  void UpdateControlStates() override { log.emplace_back("states"); }
  void Activated() override { log.emplace_back("activated"); }
  void HostBusy() override { log.emplace_back("busy"); }
  void RunOwnMenuItem(std::string_view item) override { log.push_back("own " + std::string(item)); }
  void Timer(int32_t id) override { log.push_back("timer " + std::to_string(id)); }
  [[nodiscard]] tRMTBlank* ShownBlank() const override { return nullptr; }
  void StoreToBlank() override { log.emplace_back("store"); }
  // With no editable order the editing rules have nothing to change, which is why Space in the
  // notes list comes back as not consumed below.
  [[nodiscard]] tCustomMTF5* EditableOrderBlank() const override { return nullptr; }
  void SetNotesText(const std::string&) override {}
  void SetServicesText(const std::string&) override {}
};

class FormEvents : public ::testing::Test {
protected:
  FormEvents() {
    tKeyboardLayout layout;
    layout.tabOrder = {"edDestPlace", "meZakDur", "lbxSLNotes", "mmNotes"};
    keyboard_.SetLayout(layout);
    view_.At("tbsPages").items = {" Осн.поля ", " Доп.поля ", " История"};
    // The list needs at least one line, or entering it would have nothing to select at index 0.
    view_.SetItems("lbxSLNotes", {"СРОЧНО"});
  }

  // Members are built in this order and destroyed in reverse. The view and the form must stand
  // before the keyboard, commands, editing and events objects, which are constructed from them.
  test::TestHost host_;
  tFakeFormView view_;
  NotingForm form_;
  tFormKeyboard keyboard_{view_, form_};
  tBlankCommands commands_{view_, form_};
  tOrderFormEditing editing_{view_, form_};
  tFormEvents events_{view_, keyboard_, form_, commands_, form_, &editing_};
};

TEST_F(FormEvents, FocusMovesRunTheLeaveRulesTheExitProcedureAndTheEnterRules) {
  // No control was focused before, so this first move runs no exit procedure, and the log below
  // starts with the list being left.
  events_.FocusMoved("lbxSLNotes");
  EXPECT_EQ(view_.CurrentItem("lbxSLNotes"), 0) << "an entered list selects its first line";
  events_.FocusMoved("meZakDur");
  EXPECT_EQ(view_.CurrentItem("lbxSLNotes"), -1) << "a list left has no selection";
  EXPECT_TRUE(view_.At("meZakDur").allSelected) << "the duration entered is selected";
  EXPECT_EQ(form_.log, (std::vector<std::string>{"lbxSLNotes leave"}));
  view_.Type("mmNotes", "x");
  events_.FocusMoved("mmNotes");
  events_.FocusMoved("edDestPlace");
  EXPECT_FALSE(view_.IsModified("mmNotes")) << "the notes' own leave rule ran";
  EXPECT_EQ(form_.log, (std::vector<std::string>{"lbxSLNotes leave", "meZakDur leave", "mmNotes leave"}));
}

TEST_F(FormEvents, TheFormsKeysComeBeforeTheFocusedControlsOwn) {
  // The handler returns without changing the block, which leaves the key declined.
  host_.Serve(hmKeyPressed, [](uint32_t, BlockView*) { return true; });
  view_.focused = "edDestPlace";
  EXPECT_TRUE(events_.KeyDown({vkHome, 0, 0}));
  EXPECT_EQ(form_.log, (std::vector<std::string>{"run miPostpone"}));
  // Without an editable order the list keeps its keys to itself: nothing takes Space.
  view_.focused = "lbxSLNotes";
  EXPECT_FALSE(events_.KeyDown({vkSpace, 0, U' '}));
  EXPECT_TRUE(events_.KeyUp({vkMenu, 0, 0}));
}

TEST_F(FormEvents, MenuTabsPagesAndTheWindow) {
  form_.blank = false;
  // Printing reaches the form even without a blank, while the execute command and the context menu
  // leave no trace in the log until a blank is there.
  events_.MenuItemChosen("miPrint");
  events_.MenuItemChosen("miExecute"); // no blank: the command does nothing
  events_.ContextMenu({5, 5});
  EXPECT_EQ(form_.log, (std::vector<std::string>{"own miPrint"}));
  form_.blank = true;
  events_.ContextMenu({5, 5});
  events_.TabChosen(2);
  EXPECT_EQ(view_.page, 2);
  events_.TabChosen(0);
  events_.Deactivated(false);
  events_.Deactivated(true);
  events_.Timer(3);
  // Two tab choices and two deactivations leave one "states" and one "release": neither event has
  // its effect on every call, so the argument matters.
  EXPECT_EQ(form_.log, (std::vector<std::string>{"own miPrint", "popup", "states", "release", "timer 3"}));

  events_.NextPage(0);
  EXPECT_EQ(view_.page, 1);
  // A non-zero argument goes back: 1 leads from page 1 to page 0, and -1 then leads from page 0 to
  // page 2.
  events_.NextPage(1);
  events_.NextPage(-1);
  EXPECT_EQ(view_.page, 2) << "from the first page back round to the last";
}

TEST_F(FormEvents, ShownTheFormTellsTheHostAndFocusesItsFirstTabStopActivationAsksWhetherTheHostIsBusy) {
  // Starting on the last page makes the return to the first one visible.
  view_.page = 2;
  events_.Shown();
  EXPECT_EQ(host_.MessagesWith(hmFormShown).size(), 1u);
  EXPECT_EQ(view_.page, 0);
  EXPECT_EQ(view_.focused, "edDestPlace");
  host_.ServeInt(hmIsHostBusy, 9, 1);
  events_.Activated();
  EXPECT_EQ(form_.log, (std::vector<std::string>{"busy"}));
  host_.ServeInt(hmIsHostBusy, 9, 0);
  events_.Activated();
  events_.Hidden();
  EXPECT_EQ(form_.log, (std::vector<std::string>{"busy", "activated", "release"}));
  EXPECT_EQ(host_.MessagesWith(hmFormHidden).size(), 1u);
}

TEST(NextPageIndex, NextForZeroPreviousOtherwiseRoundTheEnds) {
  EXPECT_EQ(NextPageIndex(0, 3, 0), 1);
  EXPECT_EQ(NextPageIndex(2, 3, 0), 0);
  EXPECT_EQ(NextPageIndex(0, 3, 1), 2);
  EXPECT_EQ(NextPageIndex(1, 3, -1), 0);
  // Without pages there is no index to give, so the answer is -1 and the wrap-round never has to
  // work with a count of zero.
  EXPECT_EQ(NextPageIndex(0, 0, 0), -1);
}

} // namespace
} // namespace pt
