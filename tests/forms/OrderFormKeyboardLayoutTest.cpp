// The keyboard the Qt order form gives the model's rules is the one its description holds:
// the same tab order and the same accelerators, so that every back-end built from the
// description moves the focus alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "OrderFormFixture.h"
#include "forms/model/FormDesign.h"
#include "forms/model/KeyboardLayout.h"
#include "forms/qt/QtFormView.h"

namespace pt::test {
namespace {

using OrderFormKeyboardLayout = OrderFormTest;

TEST_F(OrderFormKeyboardLayout, TheWidgetsTabOrderAndAcceleratorsAreTheDescriptions) {
  const tKeyboardLayout widgets = KeyboardLayoutOfWidgets(Widget());
  const tKeyboardLayout design = KeyboardLayoutOf(DorvanFormDesign());

  // The description's tab stops in the widgets' order (the widgets may take the focus in more
  // places, hidden or disabled ones the rules pass over).
  const std::set<std::string> stops(design.tabOrder.begin(), design.tabOrder.end());
  std::vector<std::string> widgetStops;
  std::copy_if(widgets.tabOrder.begin(), widgets.tabOrder.end(), std::back_inserter(widgetStops),
               [&](const std::string& name) { return stops.count(name) != 0; });
  EXPECT_EQ(widgetStops, design.tabOrder);

  int labels = 0;
  for (const tKeyControl& control : design.controls) {
    if (control.kind != tKeyControlKind::Label || control.caption.find('&') == std::string::npos) {
      continue;
    }
    ++labels;
    const tKeyControl* shown = widgets.Find(control.name);
    ASSERT_NE(shown, nullptr) << control.name;
    EXPECT_EQ(shown->kind, tKeyControlKind::Label) << control.name;
    EXPECT_EQ(shown->caption, control.caption) << control.name;
    EXPECT_EQ(shown->focusControl, control.focusControl) << control.name;
  }
  EXPECT_GE(labels, 10) << "the order form's captions carry their accelerators";
}

} // namespace
} // namespace pt::test
