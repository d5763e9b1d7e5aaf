// The external-card order form under a real X server: what the operator types with the
// keyboard (xdotool, through XTest) reaches the fields and the blank.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "forms/OrderFormFixture.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

// Runs xdotool, never waiting on it for long.
void Xdotool(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start("xdotool", arguments);
  ASSERT_TRUE(xdotool.waitForFinished(10000)) << "xdotool did not finish";
  ASSERT_EQ(xdotool.exitCode(), 0) << "xdotool";
}

class OrderFormKeys : public OrderFormTest {
protected:
  OrderFormKeys() {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
  }
  // Shows the order and gives its window the keyboard.
  void ShowActive(tRMTBlank& blank) {
    Show(blank);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget()));
    Widget().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Widget()));
  }
  QLineEdit& Field(const char* name) { return Control<QLineEdit>(name); }

  DuplicateRecorder order_{kHostHandle, 0, kKeyHigh, kKeyLow, folder_ / "pt_Dorvan.so"};
};

TEST_F(OrderFormKeys, APinTypedAndLeftWithTabReachesTheBlankAndSendsTheOperatorToTheCode) {
  order_.SetServices("УВЕДОМЛЕНИЕ");
  ShowActive(order_);
  ASSERT_EQ(QApplication::focusWidget(), &Field("edPIN")) << "a new order starts at its PIN";
  Xdotool({"type", "--delay", "20", "12ab"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return Field("edPIN").text() == "12AB"; }))
      << Field("edPIN").text().toStdString();
  Xdotool({"key", "Tab"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &Field("edDestCode"); }));
  EXPECT_EQ(order_.GetPIN(), "12AB");
  EXPECT_EQ(order_.GetServices(), "") << "a new account drops the old one's services";
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_AUTHORIZE), 1u);

  // With a code typed, Tab follows the tab order.
  Xdotool({"type", "--delay", "20", "495"});
  Xdotool({"key", "Tab"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &Field("edDestPhones"); }));
  EXPECT_EQ(Field("edDestCode").text(), "495");
}

TEST_F(OrderFormKeys, InsertOnAnOrderWithMoneyTakenAsksWhetherToArchiveAndEscSaysNo) {
  order_.SetPIN("1234");
  order_.SetBSum(10000);
  ShowActive(order_);
  QString text;
  bool answered = false;
  QTimer watch;
  watch.setInterval(50);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    // The key goes to the X server's focus: wait until the dialog has it.
    if (dialog != nullptr && !answered && dialog->isActiveWindow()) {
      answered = true;
      text = dialog->findChild<QLabel*>("Message")->text();
      Xdotool({"key", "Escape"});
      // Never left waiting for its long time-out when the key went astray.
      QTimer::singleShot(5000, dialog, [dialog] { dialog->close(); });
    }
  });
  watch.start();
  Xdotool({"key", "Insert"});
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return answered && QApplication::activeModalWidget() == nullptr; }, 10000));
  EXPECT_EQ(text, QString::fromUtf8(
                      "После дублирования текущий\r\n бланк будет архивирован! \r\n        Продолжить?"));
  EXPECT_TRUE(order_.kinds.empty());
}

} // namespace
} // namespace pt::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
