// The keyboard rules of every blank form on a view without windows: the order in which a key
// meets the menu's short-cuts, the form's own keys, the host and Tab/Enter; the exit procedures
// the moves run; the accelerators.

#include "forms/model/FormKeyboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "FakeFormView.h"
#include "forms/model/BlankMenu.h"
#include "forms/model/OrderFormKeyboard.h"
#include "forms/model/VirtualKeyCodes.h"
#include "frame/HostLink.h"
#include "support/TestHost.h"

namespace pt {
namespace {

// The form's side: the exit procedures note their runs ("edFirst navigate"), commands note
// themselves ("run miExecute", "popup", "release", "click btn").
class FakeKeyboardForm final : public tKeyboardForm {
public:
  FakeKeyboardForm() {
    for (const char* field : {"edFirst", "edSecond", "edThird", "mmNotes", "lbxServices"}) {
      // The procedures capture this object's address, so the form has to stay where it was built:
      // a copy's procedures would still write to the first object's log. Each run notes its
      // reason, which lets the tests tell a Tab or Enter move from any other loss of focus.
      procs.Register(field, [this](const std::string& sender, tExitReason reason, std::string& next) {
        log.push_back(sender + (reason == erNavigate ? " navigate" : " leave"));
        if (sender == "edFirst") {
          // The next control is set before the throw on purpose of the failing case: the move must
          // then ignore "edThird" and go to the ordinary neighbour. With an empty jump the
          // procedure names no control.
          next = jump;
          if (fail) {
            throw std::runtime_error("look-up failed");
          }
        }
      });
    }
  }

  [[nodiscard]] bool HasBlank() const override { return blank; }
  // A null menu has two causes here, no blank at all or a blank shown without its menu, and the
  // tests switch them separately.
  [[nodiscard]] const tBlankMenu* Menu() const override { return blank && withMenu ? &menu : nullptr; }
  void RunMenuItem(std::string_view name) override { log.push_back("run " + std::string(name)); }
  void PopupMenu(tScreenPoint at) override {
    log.push_back("popup");
    popupAt = at;
  }
  void ReleaseBlank() override { log.push_back("release"); }
  void RunExitProc(const std::string& control, tExitReason reason, std::string& next) override {
    procs.Run(control, reason, next);
  }
  void ClickButton(std::string_view button) override { log.push_back("click " + std::string(button)); }

  tExitProcs procs;
  tBlankMenu menu;
  bool blank = true;
  bool withMenu = true;
  std::string jump;
  bool fail = false;
  std::vector<std::string> log;
  tScreenPoint popupAt;
};

// A first page with three edits, a labelled fourth that is disabled, a memo, a group with a
// list and a button; the tab order as the fields stand.
tKeyboardLayout FieldsLayout() {
  tKeyboardLayout layout;
  // Each row gives the name, the parent, the kind, the caption and the control a label focuses.
  // The last two flags are set for mmNotes alone, the control that the tests expect to keep Tab
  // and Enter for itself.
  layout.controls = {
      {"pnlHeader", "", tKeyControlKind::Other, "", "", false, false},
      {"tsMainFields", "", tKeyControlKind::Other, "", "", false, false},
      {"edFirst", "tsMainFields", tKeyControlKind::Other, "", "", false, false},
      {"lblSecond", "tsMainFields", tKeyControlKind::Label, "&Второе", "edSecond", false, false},
      {"edSecond", "tsMainFields", tKeyControlKind::Other, "", "", false, false},
      {"edThird", "tsMainFields", tKeyControlKind::Other, "", "", false, false},
      {"lblLocked", "tsMainFields", tKeyControlKind::Label, "&Закрытое", "edLocked", false, false},
      {"edLocked", "tsMainFields", tKeyControlKind::Other, "", "", false, false},
      {"mmNotes", "tsMainFields", tKeyControlKind::Memo, "", "", true, true},
      {"gbServices", "tsMainFields", tKeyControlKind::Group, "&Услуги", "", false, false},
      {"lbxServices", "gbServices", tKeyControlKind::Other, "", "", false, false},
      {"btnInfo", "tsMainFields", tKeyControlKind::Button, "&Инфо", "", false, false},
      {"tsHidden", "", tKeyControlKind::Other, "", "", false, false},
      {"lblHidden", "tsHidden", tKeyControlKind::Label, "&Скрытое", "edHidden", false, false},
  };
  // edLocked stands in the order although the fixture disables it, so a move from edThird has
  // something to pass over.
  layout.tabOrder = {"edFirst", "edSecond", "edThird", "edLocked", "mmNotes", "lbxServices"};
  return layout;
}

class FormKeyboard : public ::testing::Test {
protected:
  FormKeyboard() {
    // One field is disabled and one whole page is unusable. Both are changed in the view and not
    // in the layout, so the keyboard has to ask the view when a key arrives.
    view.At("edLocked").enabled = false;
    view.unusable.insert("tsHidden");
    keyboard.SetLayout(FieldsLayout());
    host.Serve(hmKeyPressed, [](uint32_t, BlockView*) { return true; }); // declined as it came
  }

  // The result tells whether the key was consumed; false means that it goes on to the focused
  // control.
  bool Press(uint16_t key, int32_t shift = 0, char32_t character = 0) {
    return keyboard.KeyDown({key, shift, character});
  }
  // The key codes offered through hmKeyPressed.
  std::vector<uint16_t> OfferedKeys() const { return host.OfferedKeys(); }

  test::TestHost host;
  tFakeFormView view;
  FakeKeyboardForm form;
  tFormKeyboard keyboard{view, form};
};

TEST_F(FormKeyboard, TabAndEnterMoveThroughTheExitProcedures) {
  const struct {
    const char* name;
    const char* from;
    uint16_t key;
    int32_t shift;
    const char* jumpTo;
    bool fail;
    const char* expected;
  } cases[] = {
      {"Tab forward", "edFirst", vkTab, 0, "", false, "edSecond"},
      {"Enter forward", "edFirst", vkReturn, 0, "", false, "edSecond"},
      {"Shift+Enter forward too", "edFirst", vkReturn, ssShift, "", false, "edSecond"},
      {"Shift+Tab backward", "edSecond", vkTab, ssShift, "", false, "edFirst"},
      {"Shift+Tab from the first round to the last", "edFirst", vkTab, ssShift, "", false, "lbxServices"},
      {"Tab from the last round to the first", "lbxServices", vkTab, 0, "", false, "edFirst"},
      {"the procedure's next control", "edFirst", vkTab, 0, "edThird", false, "edThird"},
      {"a disabled next control is passed over", "edFirst", vkTab, 0, "edLocked", false, "edSecond"},
      {"a failing procedure is swallowed", "edFirst", vkReturn, 0, "edThird", true, "edSecond"},
      {"disabled fields are no tab stops", "edThird", vkTab, 0, "", false, "mmNotes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The focus is put into the view directly, without FocusMoved, so the keyboard has no last
    // control and no leave procedure can mix into the log.
    view.focused = c.from;
    form.jump = c.jumpTo;
    form.fail = c.fail;
    form.log.clear();
    EXPECT_TRUE(Press(c.key, c.shift));
    EXPECT_EQ(view.focused, c.expected);
    // The move ran the left field's procedure once, for navigation only.
    EXPECT_EQ(form.log, (std::vector<std::string>{std::string(c.from) + " navigate"}));
    // The procedure has already run for the navigation. With no last control remembered, the focus
    // change that the back-end reports afterwards has nothing to run a leave procedure for.
    EXPECT_EQ(keyboard.LastFocused(), "") << "a Tab or Enter move forgets the last focused control";
  }
}

TEST_F(FormKeyboard, AMemoKeepsTabAndEnterAndAnyOtherFocusChangeRunsTheLeaveProcedure) {
  view.focused = "mmNotes";
  // This makes the memo the last focused control, so that the later move to edFirst has something
  // to leave.
  keyboard.FocusMoved("mmNotes");
  EXPECT_FALSE(Press(vkTab));
  EXPECT_FALSE(Press(vkReturn));
  EXPECT_EQ(view.focused, "mmNotes");
  EXPECT_TRUE(form.log.empty());

  keyboard.FocusMoved("edFirst");
  EXPECT_EQ(form.log, (std::vector<std::string>{"mmNotes leave"}));
  EXPECT_EQ(keyboard.LastFocused(), "edFirst");
  // Reporting the same control twice must do nothing, or its procedure would run while the focus
  // is still on it.
  keyboard.FocusMoved("edFirst");
  EXPECT_EQ(form.log.size(), 1u) << "no move, no procedure";
}

TEST_F(FormKeyboard, TabFromADisabledOrNoControlIsLeftToTheControl) {
  view.focused = "";
  EXPECT_FALSE(Press(vkTab));
  // edLocked has a place in the tab order, but being disabled it is no starting point for a move,
  // and its neighbours are not tried.
  view.focused = "edLocked";
  EXPECT_FALSE(Press(vkTab));
  EXPECT_TRUE(form.log.empty());
}

TEST_F(FormKeyboard, AcceleratorsFocusWhatTheirCaptionsName) {
  const struct {
    const char* name;
    char32_t character;
    const char* expectedFocus;
    std::vector<std::string> log;
  } cases[] = {
      {"a label focuses its control, after the left field's procedure",
       U'в',
       "edSecond",
       {"edFirst navigate"}},
      {"letter case does not matter", U'В', "edSecond", {"edFirst navigate"}},
      {"a label whose control is disabled swallows the key", U'з', "edFirst", {}},
      {"a group focuses its first usable child", U'у', "lbxServices", {"edFirst navigate"}},
      {"a button is clicked", U'и', "edFirst", {"click btnInfo"}},
      {"a hidden page's label is never reached", U'с', "edFirst", {}},
      {"a character no caption marks", U'ж', "edFirst", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view.focused = "edFirst";
    form.log.clear();
    // The key code is 0, so the character alone decides. The press is consumed in each case, even
    // for a character that no caption marks. The button is clicked without taking the focus, hence
    // no exit procedure runs for edFirst there.
    EXPECT_TRUE(Press(0, ssAlt, c.character));
    EXPECT_EQ(view.focused, c.expectedFocus);
    EXPECT_EQ(form.log, c.log);
  }
}

TEST_F(FormKeyboard, AltAloneAndAltWithCtrlAreNoAccelerators) {
  view.focused = "edFirst";
  EXPECT_TRUE(Press(vkMenu, ssAlt));
  EXPECT_TRUE(tFormKeyboard::KeyUp({vkMenu, 0, 0}));
  // AltGr comes as Ctrl+Alt: the character is typed, never taken as an accelerator.
  Press('V', ssAlt | ssCtrl, U'в');
  EXPECT_EQ(view.focused, "edFirst");
  EXPECT_TRUE(form.log.empty());
}

TEST_F(FormKeyboard, TheMenusShortCutsActFirstAlsoInsideAnEdit) {
  const struct {
    uint16_t key;
    int32_t shift;
    const char* item;
  } cases[] = {
      {vkHome, 0, "miPostpone"},        {vkEnd, 0, "miArchivate"},       {vkDelete, 0, "miAnnulate"},
      {vkInsert, 0, "miDuplicate"},     {vkPrior, 0, "miExecute"},       {vkEscape, 0, "miCancel"},
      {vkPrior, ssCtrl, "miAttachAsA"}, {vkNext, ssCtrl, "miAttachAsB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    view.focused = "edFirst";
    form.log.clear();
    // The host's messages are cleared for each case, so the check below sees the offers of this
    // one press.
    host.ClearMessages();
    EXPECT_TRUE(Press(c.key, c.shift));
    EXPECT_EQ(form.log, (std::vector<std::string>{std::string("run ") + c.item}));
    EXPECT_TRUE(OfferedKeys().empty()) << "a short-cut is never offered to the host";
  }
  // Shift changes the key: Shift+Home is no short-cut.
  form.log.clear();
  // The shift state has to match exactly. That is also what tells miExecute from miAttachAsA,
  // which share one key and differ by Ctrl.
  Press(vkHome, ssShift);
  EXPECT_TRUE(form.log.empty());
}

TEST_F(FormKeyboard, AClosedBlankOrTheReadOnlyViewHasNoShortCutsAndEscOnlyLetsGo) {
  // Hiding the commands also disables them, and a disabled item's short-cut does not act. Escape
  // then no longer means miCancel but lets go of the blank, and Home is treated as an ordinary
  // key.
  form.menu.ShowCommands(false);
  for (const tMenuItem& item : form.menu.Items()) {
    if (!item.IsSeparator()) {
      EXPECT_FALSE(item.enabled || item.visible) << item.name;
    }
  }
  EXPECT_TRUE(Press(vkEscape));
  EXPECT_FALSE(Press(vkHome)) << "Home of a closed blank goes to the host and on to the edit";
  // The second half takes the menu away while its commands are enabled again, so a result of
  // "release" can only come from the missing menu.
  form.withMenu = false;
  form.menu.ShowCommands(true);
  EXPECT_TRUE(Press(vkEscape));
  EXPECT_EQ(form.log, (std::vector<std::string>{"release", "release"}));
  EXPECT_EQ(OfferedKeys(), (std::vector<uint16_t>{vkHome}));
}

TEST_F(FormKeyboard, AClosedBlankLeavesOnlyTheTabStripAndTheHistoryUsable) {
  // Both states are applied to the same view, closed first, so the second pass also shows that the
  // editing parts are enabled again.
  for (bool editable : {false, true}) {
    ApplyEditState(view, editable);
    for (const char* always : {"tbsPages", "pcPages", "tsHistory"}) {
      EXPECT_TRUE(view.At(always).enabled) << always;
    }
    for (const char* editing : {"pnlHeader", "tsMainFields", "tsAddFields"}) {
      EXPECT_EQ(view.At(editing).enabled, editable) << editing;
    }
  }
}

TEST_F(FormKeyboard, PauseTheMenuKeyAndShiftF10PopTheMenuUpAtTheHeadersLowerLeftCorner) {
  const struct {
    uint16_t key;
    int32_t shift;
  } cases[] = {{vkPause, 0}, {vkApps, 0}, {vkF10, ssShift}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    form.log.clear();
    EXPECT_TRUE(Press(c.key, c.shift));
    EXPECT_EQ(form.log, (std::vector<std::string>{"popup"}));
    EXPECT_EQ(form.popupAt, view.ScreenPointOf("pnlHeader", tCorner::BottomLeft));
  }
  form.blank = false;
  form.log.clear();
  // The key is kept from the host and the control even when there is nothing to pop up, so its
  // effect does not depend on whether a blank is shown.
  EXPECT_TRUE(Press(vkPause)) << "consumed without a blank too";
  EXPECT_TRUE(form.log.empty());
  EXPECT_TRUE(OfferedKeys().empty());
}

TEST_F(FormKeyboard, KeysAreOfferedToTheHostWhichMayTakeOrChangeThem) {
  const struct {
    const char* name;
    uint16_t key;
    int32_t shift;
    bool hostTakes;
    std::vector<uint16_t> offered;
    bool consumed;
  } cases[] = {
      {"F5 declined: offered twice", 116, 0, false, {116, 116}, false},
      {"F5 taken: offered once", 116, 0, true, {116}, true},
      {"Alt+F24: offered once", vkF24, ssAlt, false, {vkF24}, false},
      {"a letter declined reaches the edit", 'Q', 0, false, {'Q'}, false},
      {"a letter taken does not", 'Q', 0, true, {'Q'}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The host answers inside the block: a non-zero byte at 15 means it took the key, and the two
    // bytes at 9 hold the key code, which it may overwrite. The handler refers to the current
    // case, so it has to be served anew in each pass.
    host.Serve(hmKeyPressed, [&](uint32_t, BlockView* block) {
      block->setU8(15, c.hostTakes ? 1 : 0);
      return true;
    });
    host.ClearMessages();
    view.focused = "edFirst";
    EXPECT_EQ(Press(c.key, c.shift), c.consumed);
    // A key that the host takes is not offered again. Of the declined ones F5 comes twice, while
    // the letter and F24 with Alt come once.
    EXPECT_EQ(OfferedKeys(), c.offered);
  }
  EXPECT_TRUE(view.deliveredKeys.empty());

  // The host turns F9 into Tab: Tab goes to the focused control in its place, never offered.
  host.Serve(hmKeyPressed, [](uint32_t, BlockView* block) {
    if (block->u16(9) == 120)
      block->setU16(9, vkTab);
    return true;
  });
  host.ClearMessages();
  // F9 itself counts as consumed because Tab has replaced it. The shift state of the press goes
  // along unchanged, and the keyboard does not make the move itself but hands the key to the view.
  EXPECT_TRUE(Press(120, ssShift));
  EXPECT_EQ(view.deliveredKeys, (std::vector<tKeyInput>{{vkTab, ssShift, 0}}));
  EXPECT_EQ(OfferedKeys(), (std::vector<uint16_t>{120}));
}

TEST_F(FormKeyboard, TheHostsReplacementKeyIsNotOfferedAgain) {
  // The back-end delivers the replacement through the model once more.
  host.Serve(hmKeyPressed, [](uint32_t, BlockView* block) {
    if (block->u16(9) == 120)
      block->setU16(9, 'Q');
    return true;
  });
  // This view plays a back-end whose delivered keys come back through the same keyboard. Were the
  // replacement offered as well, the list of offered keys would hold Q after 120.
  struct Replay final : tFakeFormView {
    tFormKeyboard* keyboard = nullptr;
    // It starts as true, so the check for false below also proves that the key was delivered.
    bool consumed = true;
    void DeliverKey(const tKeyInput& key) override { consumed = keyboard->KeyDown(key); }
  };
  Replay replay;
  tFormKeyboard replaying(replay, form);
  // The two refer to each other, and the keyboard needs the view first, so the pointer back is set
  // before the first key and not at construction.
  replay.keyboard = &replaying;
  EXPECT_TRUE(replaying.KeyDown({120, 0, 0}));
  EXPECT_FALSE(replay.consumed) << "Q goes on to the edit";
  EXPECT_EQ(OfferedKeys(), (std::vector<uint16_t>{120}));
}

TEST_F(FormKeyboard, TheOrderFormLeavesTheDurationWithItsCaretAtTheStart) {
  tOrderFormKeyboard order(view, form);
  tKeyboardLayout layout;
  layout.tabOrder = {"meOrderTime", "meZakDur", "lbxSLNotes"};
  order.SetLayout(layout);
  view.focused = "meZakDur";
  // The whole text is selected, as it is after entering the field, so the test can see Tab drop
  // the selection along with moving the caret.
  view.At("meZakDur").allSelected = true;
  EXPECT_TRUE(order.KeyDown({vkTab, 0, 0}));
  EXPECT_EQ(view.At("meZakDur").caret, 0);
  EXPECT_FALSE(view.At("meZakDur").allSelected);
  EXPECT_EQ(view.focused, "lbxSLNotes");

  // The forward move has taken the focus to the list, so it is put back. The caret at 4 differs
  // from the start, which would give away a reset.
  view.focused = "meZakDur";
  view.At("meZakDur").caret = 4;
  order.KeyDown({vkTab, ssShift, 0});
  EXPECT_EQ(view.At("meZakDur").caret, 4) << "Shift+Tab leaves the caret where it was";
}

TEST(ExitProcs, OnePerControlAndAFailureIsSwallowed) {
  tExitProcs procs;
  std::vector<std::string> runs;
  // An empty function or an empty control name is refused, so Run never meets an entry that it
  // cannot call.
  EXPECT_FALSE(procs.Register("edFirst", {}));
  EXPECT_FALSE(procs.Register("", [](const std::string&, tExitReason, std::string&) {}));
  EXPECT_TRUE(procs.Register("edFirst", [&](const std::string& sender, tExitReason, std::string&) {
    runs.push_back("old " + sender);
  }));
  // Registering again succeeds and replaces the earlier procedure, so a single run notes "new
  // edFirst" and nothing from the old one.
  EXPECT_TRUE(procs.Register("edFirst", [&](const std::string& sender, tExitReason, std::string& next) {
    runs.push_back("new " + sender);
    next = "edThird";
    throw std::runtime_error("look-up failed");
  }));
  std::string next;
  // The result tells that a procedure was found, not that it succeeded: it is true although this
  // one throws. The name it had set before the throw is dropped, so a caller cannot jump to a
  // half-decided control.
  EXPECT_TRUE(procs.Run("edFirst", erNavigate, next));
  EXPECT_EQ(runs, (std::vector<std::string>{"new edFirst"}));
  EXPECT_EQ(next, "") << "a failed procedure names no next control";
  // Without a registered procedure the answer is false, which is no error for a control that has
  // none.
  EXPECT_FALSE(procs.Run("edSecond", erLeave, next));
}

} // namespace
} // namespace pt
