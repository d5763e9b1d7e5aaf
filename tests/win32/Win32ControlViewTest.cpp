// The native controls as the form model sees them through its view: what the model sets is what
// the control shows and answers, addressed by design name, on the real order form under Wine.

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/model/FormDesign.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32ControlView.h"
#include "forms/win32/Win32FormBuilder.h"

namespace pt {
namespace {

// The asks belong to the native dialogs; these tests never ask.
class tControlsOnly final : public tWin32ControlView {
public:
  using tWin32ControlView::tWin32ControlView;
  int32_t Message(const tMessageAsk&) override { return -1; }
  int32_t PickList(const tPickListAsk&) override { return -1; }
  bool CheckList(tCheckListAsk&) override { return false; }
  int32_t DuplicateAction() override { return -1; }
  int32_t PopupMenu(const std::vector<tMenuItem>&, tScreenPoint) override { return -1; }
};

// Records the timers that came due.
class tTimerInput final : public tFormInput {
public:
  bool KeyDown(const tKeyInput&) override { return false; }
  bool KeyUp(const tKeyInput&) override { return false; }
  void FocusMoved(std::string_view) override {}
  void TextEdited(std::string_view) override {}
  void Clicked(std::string_view) override {}
  void TabChosen(int32_t) override {}
  void ItemClicked(std::string_view, int32_t) override {}
  void ContextMenu(tScreenPoint) override {}
  void MenuItemChosen(std::string_view) override {}
  void Shown() override {}
  void Hidden() override {}
  void Activated() override {}
  void Deactivated(bool) override {}
  void NextPage(intptr_t) override {}
  void Timer(int32_t id) override { due.push_back(id); }
  std::vector<int32_t> due;
};

class Win32ControlView : public ::testing::Test {
protected:
  Win32ControlView()
      : window_(nullptr, DorvanFormDesign().client.width, DorvanFormDesign().client.height,
                RGB(255, 255, 255), {}),
        controls_(window_.Handle(), DorvanFormDesign()), view_(window_.Handle(), controls_, &input_) {
    ShowWindow(window_.Handle(), SW_SHOWNOACTIVATE);
  }

  tTimerInput input_;
  tFormWindow window_;
  tWin32FormBuilder controls_;
  tControlsOnly view_;
};

TEST_F(Win32ControlView, TextsGoInAndComeBackAsTheControlsHoldThem) {
  struct tCase {
    const char* control;
    const char* text;
  } const cases[] = {
      {"edDestPlace", "САМАРА"},           // an edit
      {"edDestPhones", "2345678"},         //
      {"mmNotes", "строка 1\r\nстрока 2"}, // a memo keeps its line breaks
      {"lblTalkInfo", "Разговор 5 мин"},   // a label's caption
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.control);
    view_.SetText(c.control, c.text);
    EXPECT_EQ(view_.Text(c.control), c.text);
    EXPECT_FALSE(view_.IsModified(c.control));
  }
  view_.SetModified("edDestPlace", true);
  EXPECT_TRUE(view_.IsModified("edDestPlace"));
  EXPECT_EQ(view_.Text("noSuchControl"), "");
}

TEST_F(Win32ControlView, TypedTextMarksTheFieldModified) {
  view_.SetText("edDestName", "");
  view_.SetFocus("edDestName");
  EXPECT_EQ(view_.FocusedControl(), "edDestName");
  view_.DeliverKey(tKeyInput{'A', 0, U'a'});
  EXPECT_TRUE(view_.IsModified("edDestName"));
  // The design's field takes its text in upper case.
  EXPECT_EQ(view_.Text("edDestName"), controls_.Design().At("edDestName").upperCase ? "A" : "a");
}

TEST_F(Win32ControlView, AControlIsUsableOnlyWhenItAndItsParentsAreEnabledAndShown) {
  EXPECT_TRUE(view_.IsUsable("edDestPlace"));
  view_.SetEnabled("pnlCalledParty", false);
  EXPECT_TRUE(view_.IsEnabled("edDestPlace"));
  EXPECT_FALSE(view_.IsUsable("edDestPlace"));
  view_.SetEnabled("pnlCalledParty", true);
  view_.SetVisible("edDestPlace", false);
  EXPECT_FALSE(view_.IsUsable("edDestPlace"));
  view_.SetVisible("edDestPlace", true);
  EXPECT_TRUE(view_.IsUsable("edDestPlace"));
  // The payment panel is disabled in the description: nothing on it takes the focus.
  EXPECT_FALSE(view_.IsUsable("lblTalkInfo"));
}

TEST_F(Win32ControlView, ListsHoldTheirLinesTheCurrentOneAndTheTicks) {
  view_.SetItems("lbxServices", {"Уведомление", "Вызов"});
  EXPECT_EQ(view_.Items("lbxServices"), (std::vector<std::string>{"Уведомление", "Вызов"}));
  EXPECT_EQ(view_.Text("lbxServices"), "Уведомление\r\nВызов");
  EXPECT_EQ(view_.CurrentItem("lbxServices"), -1);
  view_.SetCurrentItem("lbxServices", 1);
  EXPECT_EQ(view_.CurrentItem("lbxServices"), 1);
  EXPECT_FALSE(view_.IsItemChecked("lbxServices", 0));
  view_.SetItemChecked("lbxServices", 0, true);
  EXPECT_TRUE(view_.IsItemChecked("lbxServices", 0));
  EXPECT_FALSE(view_.IsItemChecked("lbxServices", 1));
}

TEST_F(Win32ControlView, PagesPlacesAndTimers) {
  EXPECT_EQ(view_.ShownPage(), 0);
  view_.ShowPage(2);
  EXPECT_EQ(view_.ShownPage(), 2);
  // In the parent's coordinates, as the description places it.
  const tDesignRect design = controls_.Design().At("edDestPlace").rect;
  EXPECT_EQ(view_.ControlRect("edDestPlace"),
            (tScreenRect{design.left, design.top, design.width, design.height}));
  const tScreenPoint top = view_.ScreenPointOf("edDestPlace", tCorner::TopLeft);
  const tScreenPoint bottom = view_.ScreenPointOf("edDestPlace", tCorner::BottomLeft);
  EXPECT_EQ(bottom.x, top.x);
  EXPECT_EQ(bottom.y - top.y, design.height);
  // A timer's id comes back to the model; the system's own timers are not the model's.
  view_.StartTimer(3, 10000);
  EXPECT_TRUE(view_.TimerDue(0x7000 + 3));
  EXPECT_FALSE(view_.TimerDue(1));
  EXPECT_EQ(input_.due, (std::vector<int32_t>{3}));
  view_.StopTimer(3);
}

} // namespace
} // namespace pt
