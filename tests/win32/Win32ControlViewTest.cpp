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
#include "forms/win32/PhoneListEdit.h"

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

// What the operator does to the focused phone list: a key with the character it types (0:
// none), as the system's message loop hands them to the control; or a paste or a cut.
struct tPhoneStep {
  UINT key = 0;
  wchar_t character = 0;
  UINT command = 0; // WM_PASTE, WM_CUT; then no key
};

void Perform(HWND edit, const tPhoneStep& step) {
  if (step.command != 0) {
    SendMessageW(edit, step.command, 0, 0);
    return;
  }
  SendMessageW(edit, WM_KEYDOWN, step.key, 1);
  if (step.character != 0)
    SendMessageW(edit, WM_CHAR, step.character, 1);
  SendMessageW(edit, WM_KEYUP, step.key, static_cast<LPARAM>(0xC0000001));
}

bool PutOnClipboard(const wchar_t* text) {
  const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr || OpenClipboard(nullptr) == FALSE) {
    return false;
  }
  memcpy(GlobalLock(memory), text, bytes);
  GlobalUnlock(memory);
  EmptyClipboard();
  const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  return put;
}

TEST_F(Win32ControlView, AProtectedPhoneListTakesOnlyWhatComesAfterItsNumbers) {
  ASSERT_TRUE(PutOnClipboard(L"999"));
  constexpr wchar_t kCtrlV = 0x16;
  struct tCase {
    const char* what;
    DWORD selStart;
    DWORD selEnd;
    std::vector<tPhoneStep> steps;
    const char* text;
    bool modified;
  } const cases[] = {
      {"numbers typed after the comma", 8, 8, {{'3', L'3'}, {'4', L'4'}}, "111,222,34", true},
      {"and taken back with Backspace",
       8,
       8,
       {{'3', L'3'}, {'4', L'4'}, {VK_BACK, L'\b'}},
       "111,222,3",
       true},
      {"Backspace stops at the comma",
       8,
       8,
       {{'3', L'3'}, {VK_BACK, L'\b'}, {VK_BACK, L'\b'}},
       "111,222,",
       false},
      {"a digit among the numbers", 2, 2, {{'5', L'5'}}, "111,222,", false},
      {"Backspace among the numbers", 3, 3, {{VK_BACK, L'\b'}}, "111,222,", false},
      {"Delete", 0, 0, {{VK_DELETE, 0}}, "111,222,", false},
      {"typing over them selected", 0, 8, {{'5', L'5'}}, "111,222,", false},
      {"Ctrl+V", 0, 0, {{'V', kCtrlV}}, "111,222,", false},
      {"a paste", 0, 0, {{0, 0, WM_PASTE}}, "111,222,", false},
      {"a cut", 0, 8, {{0, 0, WM_CUT}}, "111,222,", false},
  };
  HWND edit = controls_.Control("edDestPhones");
  ASSERT_NE(edit, nullptr);
  ProtectPhoneList(edit);
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    view_.SetReadOnly("edDestPhones", false);
    view_.SetText("edDestPhones", " 111,222 ");
    view_.SetReadOnly("edDestPhones", true);
    // Entering from another field protects the numbers and opens a comma after them.
    view_.SetFocus("edDestName");
    view_.SetFocus("edDestPhones");
    ASSERT_EQ(view_.FocusedControl(), "edDestPhones");
    EXPECT_EQ(view_.Text("edDestPhones"), "111,222,");
    SendMessageW(edit, EM_SETSEL, c.selStart, c.selEnd);
    for (const tPhoneStep& step : c.steps)
      Perform(edit, step);
    EXPECT_EQ(view_.Text("edDestPhones"), c.text);
    EXPECT_EQ(view_.IsModified("edDestPhones"), c.modified);
  }
}

} // namespace
} // namespace pt
