// The renderer needs a Qt GUI application in the process, as it has inside the plug-in;
// without a display it is an off-screen one (also when ctest only lists the tests).

#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
