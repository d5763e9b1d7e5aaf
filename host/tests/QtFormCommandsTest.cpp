// The form's commands as the host reaches them: a menu item found by its name among the
// application's windows, triggered, and the form's question answered with its default.
#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QWidget>

#include "desk/QtFormCommands.h"
#include "SharedQtApplication.h"

namespace pthost {
namespace {

// Puts one named QAction on a plain widget and asks QtFormCommands to run it by that name, with no
// module loaded. The suite starts the shared QApplication before the first fixture and stops it
// after the last, since a QWidget cannot exist without one. Lambdas connected to the action record
// whether it ran and what was answered.
class QtFormCommandsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SharedQtApplication::Start(); }
  static void TearDownTestSuite() { SharedQtApplication::Stop(); }

  QtFormCommandsTest() {
    execute_ = new QAction(&form_);
    // Run looks for this object name, not for the text a user would see.
    execute_->setObjectName(QStringLiteral("miExecute"));
    form_.addAction(execute_);
  }

  QWidget form_;
  // Owned by form_ as its Qt parent and deleted with it, so the fixture must not delete it.
  QAction* execute_ = nullptr;
  QtFormCommands commands_;
};

TEST_F(QtFormCommandsTest, TriggersTheNamedMenuItem) {
  int runs = 0;
  QObject::connect(execute_, &QAction::triggered, [&] { ++runs; });
  EXPECT_TRUE(commands_.Run("miExecute"));
  EXPECT_EQ(runs, 1);
}

// Both cases give false, so a caller learns that nothing ran; a disabled item must not count as a
// command carried out.
TEST_F(QtFormCommandsTest, AnUnknownOrDisabledItemIsNotOffered) {
  EXPECT_FALSE(commands_.Run("miNothing"));
  int runs = 0;
  QObject::connect(execute_, &QAction::triggered, [&] { ++runs; });
  execute_->setEnabled(false);
  EXPECT_FALSE(commands_.Run("miExecute"));
  EXPECT_EQ(runs, 0);
}

TEST_F(QtFormCommandsTest, AnswersTheFormsQuestionWithItsDefaultButton) {
  int answer = -1;
  // exec() blocks in its own event loop until the box is closed, so Run must answer the box while
  // the trigger is still in progress. If nothing answered, the test would hang here instead of
  // failing.
  QObject::connect(execute_, &QAction::triggered, [&] {
    QMessageBox question(QMessageBox::Warning, QStringLiteral("pt"), QStringLiteral("Создать дубль бланка?"),
                         QMessageBox::Ok | QMessageBox::Cancel, &form_);
    question.setDefaultButton(QMessageBox::Ok);
    answer = question.exec();
  });
  EXPECT_TRUE(commands_.Run("miExecute"));
  EXPECT_EQ(answer, QMessageBox::Ok);
}

} // namespace
} // namespace pthost
