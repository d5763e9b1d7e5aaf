// The account panel of a live PIN-code blank in the PIN-code form, drawn through the real
// htmDraw.so built beside the module: the operator enters the PIN, the account is
// authorised for viewing and the panel shows its state. With PT_SCREENS_DIR set
// (scripts/screen-account-panel.sh, under Xvfb) the window is grabbed from the screen.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "blank/BlankClassOf.h"
#include "forms/qt/QtBlankForm.h"
#include "forms/qt/fmPINCodeMTF.h"
#include "frame/Registration.h"
#include "order/HtmlRenderer.h"
#include "order/LiveAccount.h"
#include "order/OrderFixture.h"
#include "order/PINCodeMTF.h"
#include "rtl/StringList.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

TfmCustomMTF* MakePINCodeWidget(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner) {
  return new TfmPINCodeMTF(facade, blankClass, owner);
}

class PinPanelScreen : public OrderTest {
protected:
  PinPanelScreen() {
    PTRegistration().Form = std::make_unique<QtBlankForm>(&MakePINCodeWidget, BlankClassOf<tPINCodeMTF>(), 0);
    AcquireHtmlRenderer(std::filesystem::path(PT_MODULE_PATH).parent_path().string() + "/");
  }
  ~PinPanelScreen() override {
    Form().ShowBlank(nullptr);
    PTRegistration().Form.reset();
    ReleaseHtmlRenderer();
  }

  QtBlankForm& Form() { return static_cast<QtBlankForm&>(*PTRegistration().Form); }
  QWidget& Window() { return *Form().Widget(); }
  template <class T> T& Control(const char* name) {
    return *Window().findChild<T*>(QString::fromLatin1(name));
  }

  tPINCodeMTF blank_{kHostHandle, 0, kKeyHigh, kKeyLow};
};

// Lets the window handle what is pending, for `milliseconds` or until `done`.
void Settle(
    int milliseconds, const std::function<bool()>& done = [] { return false; }) {
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < milliseconds && !done()) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

// The operator types the PIN and clicks "Инфо": real key and mouse events through xdotool on
// a real X server. Off screen (as in CI) there is neither keyboard nor mouse: the field then
// gets the text and the button its click from Qt directly.
void EnterPinAndAskForTheAccount(QWidget& window, QLineEdit& field, QPushButton& info, const char* pin,
                                 const std::function<bool()>& shown) {
  if (QGuiApplication::platformName() == QLatin1String("xcb") &&
      std::system("command -v xdotool >/dev/null 2>&1") == 0) {
    window.activateWindow();
    field.setFocus(Qt::OtherFocusReason);
    Settle(200);
    const QPoint button = info.mapTo(&window, info.rect().center());
    const std::string wid = std::to_string(window.winId());
    const std::string command = "xdotool windowfocus --sync " + wid + " type --delay 30 " + pin +
                                " && xdotool mousemove --window " + wid + " " + std::to_string(button.x()) +
                                " " + std::to_string(button.y()) + " click 1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Settle(3000, shown);
  } else {
    field.setText(QString::fromLatin1(pin));
    info.click();
  }
}

// Rows of the image with dark (text) pixels.
int InkRows(const QImage& image) {
  int rows = 0;
  for (int y = 0; y < image.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < image.width() && !ink; ++x) {
      ink = qGray(image.pixel(x, y)) < 160;
    }
    rows += ink ? 1 : 0;
  }
  return rows;
}

TEST_F(PinPanelScreen, TheAuthorisedAccountIsDrawnThroughTheRenderer) {
  ASSERT_NE(HtmlRenderer(), nullptr);
  ASSERT_NE(HtmlRenderer()->Entry(), nullptr) << "htmDraw.so is not beside " PT_MODULE_PATH;
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  host_.AnswerRequest(PT_REQ_TAR_READ_ACCOUNT, 0, FillLiveAccount);
  host_.ServeCurrencies({{kRoubles, "руб."}});
  blank_.AfterOpen(false);
  blank_.SetLocPhones("2345678");
  blank_.SetLocName("ПЕТРОВ");
  Form().ShowBlank(&blank_);
  Window().show();
  Settle(300);
  EnterPinAndAskForTheAccount(Window(), Control<QLineEdit>("edPIN"), Control<QPushButton>("btnInfo"), "1234",
                              [&] { return !blank_.GetInfoText().empty(); });
  EXPECT_EQ(blank_.GetPIN(), "1234");
  ASSERT_NE(blank_.GetInfoText().find("ПРОСМОТР"), std::string::npos) << blank_.GetInfoText();

  const QImage panel = Control<QLabel>("imgAdditionalInfo").pixmap().toImage();
  ASSERT_FALSE(panel.isNull());
  EXPECT_EQ(panel.pixel(panel.width() - 1, panel.height() - 1), qRgb(0xFF, 0xFF, 0xC0))
      << "the page's yellow";
  EXPECT_GT(InkRows(panel), 8) << "the account's text on the panel";

  Settle(300);
  if (const char* folder = std::getenv("PT_SCREENS_DIR")) {
    const QImage shot = Window().screen()->grabWindow(Window().winId()).toImage();
    EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/pin_form_account_panel.png"));
  }
}

} // namespace
} // namespace pt::test
