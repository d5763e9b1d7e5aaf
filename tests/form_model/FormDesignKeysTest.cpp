// The keyboard rules on the registered form's description: every accelerator from every field,
// and Tab through the tab order, as any back-end built from the description offers them.

#include <gtest/gtest.h>

#include "FakeFormView.h"
#include "NotingKeyboardForm.h"
#include "forms/model/BlankMenu.h"
#include "forms/model/FormDesign.h"
#include "forms/model/FormKeyboard.h"
#include "forms/model/VirtualKeyCodes.h"

namespace pt {
namespace {

class DesignKeys : public ::testing::Test {
protected:
  DesignKeys() {
    const tFormDesign& design = DorvanFormDesign();
    // The main page is shown; the others' controls, and those in a disabled or hidden
    // container, cannot take the focus.
    for (const tControlDesign& control : design.controls) {
      view.At(control.name).visible = control.visible;
      view.At(control.name).enabled = control.enabled;
      for (const tControlDesign* c = &control; c != nullptr; c = design.Find(c->parent)) {
        if (c->name == "tsAddFields" || c->name == "tsHistory" || !c->enabled || !c->visible) {
          view.unusable.insert(control.name);
        }
      }
    }
    keyboard.SetLayout(KeyboardLayoutOf(design));
  }

  tFakeFormView view;
  tNotingKeyboardForm form;
  tFormKeyboard keyboard{view, form};
};

// The main page's fields in their tab order.
constexpr const char* kMainFields[] = {
    "edDestPlace", "edDestCode",  "edDestPhones", "edDestName", "edDestAddress", "edPIN",      "edLocPhones",
    "edLocName",   "meOrderDate", "meOrderTime",  "meZakDur",   "lbxSLNotes",    "lbxServices"};

TEST_F(DesignKeys, EveryAcceleratorMovesTheFocusFromEveryField) {
  const struct {
    char32_t character;
    const char* target;
  } accelerators[] = {
      {U'1', "edDestPlace"}, {U'2', "edDestPhones"}, {U'а', "edDestAddress"}, {U'А', "edDestAddress"},
      {U'3', "edPIN"},       {U'4', "edLocPhones"},  {U'7', "meOrderDate"},   {U'8', "meOrderTime"},
      {U'9', "meZakDur"},    {U'о', "lbxSLNotes"},   {U'у', "lbxServices"},
  };
  for (const char* from : kMainFields) {
    for (const auto& accelerator : accelerators) {
      SCOPED_TRACE(std::string(from) + " Alt+" + std::to_string(accelerator.character));
      view.focused = from;
      form.log.clear();
      EXPECT_TRUE(keyboard.KeyDown({0, ssAlt, accelerator.character}));
      EXPECT_EQ(view.focused, accelerator.target);
      EXPECT_EQ(form.log, (std::vector<std::string>{std::string(from) + " navigate"}));
    }
  }
}

TEST_F(DesignKeys, TheAcceleratorsOfHiddenControlsAndOtherPagesReachNothing) {
  // "&Катег." sits in the header's free room, which this form hides; "&Заметки" on a page not
  // shown; "&0.Сумма" names the sum, which sits on a disabled panel; "&Инфо" is the PIN form's
  // button, which this form does not have.
  for (char32_t c : {U'к', U'з', U'0', U'и'}) {
    SCOPED_TRACE(std::to_string(c));
    view.focused = "edDestName";
    form.log.clear();
    keyboard.KeyDown({0, ssAlt, c});
    EXPECT_EQ(view.focused, "edDestName");
    EXPECT_TRUE(form.log.empty()) << form.log.front();
  }
}

TEST_F(DesignKeys, TabVisitsTheMainFieldsInOrderAndShiftTabComesBack) {
  for (size_t i = 0; i + 1 < std::size(kMainFields); ++i) {
    SCOPED_TRACE(kMainFields[i]);
    view.focused = kMainFields[i];
    keyboard.KeyDown({vkTab, 0, 0});
    EXPECT_EQ(view.focused, kMainFields[i + 1]);
    keyboard.KeyDown({vkTab, ssShift, 0});
    EXPECT_EQ(view.focused, kMainFields[i]);
  }
  // Past the services: the tab strip, then round to the first field.
  view.focused = "lbxServices";
  keyboard.KeyDown({vkReturn, 0, 0});
  EXPECT_EQ(view.focused, "tbsPages");
  keyboard.KeyDown({vkTab, 0, 0});
  EXPECT_EQ(view.focused, "edDestPlace");
}

} // namespace
} // namespace pt
