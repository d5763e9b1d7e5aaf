/*
 * Checks how the blank form's window is tied to a host that runs Qt itself. The host's window id
 * is looked up to find the owner widget, and the form then lives as that widget's child, so the
 * host can destroy it early. The tests follow this from construction through the loss of the
 * window to the calls made afterwards.
 */
#include "forms/qt/QtBlankForm.h"

#include <QWidget>

#include "FormFixture.h"

namespace pt::test {
namespace {

int hostArgc = 1;
char hostProgram[] = "host";
char* hostArgv[] = {hostProgram, nullptr};

// A host that is itself a Qt Widgets program, with its main window.
class QtHostTest : public ::testing::Test {
protected:
  uint32_t HostWindowId() { return static_cast<uint32_t>(hostWindow->winId()); }

  // Declared before the window because Qt widgets need a living QApplication; members are
  // destroyed in reverse order, so the window goes first.
  QApplication hostApp{hostArgc, hostArgv};
  std::unique_ptr<QWidget> hostWindow = std::make_unique<QWidget>();
  TestHost host;
};

TEST_F(QtHostTest, TheFormIsATopLevelWindowOwnedByTheHostsWindow) {
  QtBlankForm form(&MakeBaseWidget, BlankClassOf<FormTestBlank>(), HostWindowId());
  ASSERT_NE(form.Widget(), nullptr);
  EXPECT_EQ(form.Widget()->parentWidget(), hostWindow.get());
  EXPECT_TRUE(form.Widget()->isWindow());
  EXPECT_FALSE(form.IsVisible());
}

TEST_F(QtHostTest, AnUnknownOwnerWindowLeavesTheFormWithoutOwner) {
  QtBlankForm form(&MakeBaseWidget, BlankClassOf<FormTestBlank>(), HostWindowId() + 1000);
  ASSERT_NE(form.Widget(), nullptr);
  EXPECT_EQ(form.Widget()->parentWidget(), nullptr);
}

TEST_F(QtHostTest, TheFormOutlivesItsWindowWhenTheHostDestroysItsOwnFirst) {
  QtBlankForm form(&MakeBaseWidget, BlankClassOf<FormTestBlank>(), HostWindowId());
  auto blank = FormTestBlank::Make();
  form.ShowBlank(blank.get());
  ASSERT_EQ(blank->Form(), &form);

  // Qt deletes children with their parent, so this also destroys the form's widget while the form
  // object and the shown blank live on.
  hostWindow.reset();

  EXPECT_EQ(form.Widget(), nullptr);
  EXPECT_EQ(blank->Form(), nullptr) << "the shown blank must not keep the dead window";
  EXPECT_EQ(form.Blank(), nullptr);
  EXPECT_FALSE(form.IsVisible());
  EXPECT_FALSE(form.IsUpdating());
  EXPECT_EQ(form.WindowHandle(), 0u);
  // Without a window these calls do nothing and must not throw; showing the blank again does not
  // attach it to the form.
  form.ShowBlank(blank.get());
  form.RefreshView();
  form.HideForm();
  EXPECT_EQ(blank->Form(), nullptr);
  // Requests that must answer something real fail, so the host gets an error code.
  EXPECT_THROW(form.ShowSavedBlank(nullptr, 0), std::runtime_error);
  EXPECT_THROW((void)form.GetContentOrigin(), std::runtime_error);
}

TEST(QtBlankForm, AHostWithoutWidgetSupportGetsAFailureInsteadOfAWindow) {
  // A QCoreApplication has no widget support, and a second application object cannot be made
  // beside it, so construction has to throw.
  QCoreApplication hostApp(hostArgc, hostArgv);
  EXPECT_THROW(QtBlankForm(&MakeBaseWidget, BlankClassOf<FormTestBlank>(), 0), std::runtime_error);
}

} // namespace
} // namespace pt::test
