// A Qt host under a real X server: it owns the QApplication and the main loop, loads the
// module through its C interface and shows a blank through pmShowInForm. Keys come from
// the X server (xdotool, through XTest), the next-page request as an X11 client message
// from another connection.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

extern "C" {
#include "HostSession.h"
}

namespace {

std::vector<uint32_t> received;    // codes sent to the host
std::vector<uint16_t> offeredKeys; // hmKeyPressed key codes

uint8_t PT_CALL Host(int32_t, uint32_t, uint32_t code, void* block, int32_t* resultOut) {
  received.push_back(code);
  if (code == hmKeyPressed && block != nullptr) {
    uint16_t key = 0;
    std::memcpy(&key, static_cast<uint8_t*>(block) + 9, sizeof key);
    offeredKeys.push_back(key);
  }
  if (resultOut != nullptr)
    *resultOut = PT_OK;
  return 0; // nothing served
}

bool Received(uint32_t code) { return std::find(received.begin(), received.end(), code) != received.end(); }

void Xdotool(const QStringList& arguments) {
  ASSERT_EQ(QProcess::execute("xdotool", arguments), 0) << "xdotool";
}

// Sends the next-page request the way an outside program would: its own X connection.
void SendNextPage(uint32_t window, uint32_t wParam) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(connection), 0);
  const char* name = PT_NEXT_PAGE_ATOM;
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  ASSERT_NE(atom, nullptr);
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom->atom;
  event.data.data32[0] = wParam;
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  // A round trip, so that the server has taken the request before the connection closes.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  std::free(atom);
  xcb_disconnect(connection);
}

class QtHost : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/with-xvfb.sh";
    received.clear();
    offeredKeys.clear();
    mainWindow.resize(800, 600);
    mainWindow.show();
    ASSERT_TRUE(PtLoad(&module, PT_MODULE_PATH, static_cast<uint32_t>(mainWindow.winId()), Host));
    const uint32_t blank = PtCreateBlank(&module, 1);
    ASSERT_NE(blank, 0u);
    window = PtShowInForm(&module, blank);
    ASSERT_NE(window, 0u);
    form = QWidget::find(static_cast<WId>(window));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }
  void TearDown() override { PtUnload(&module); }

  QWidget mainWindow;
  PtModule module{};
  uint32_t window = 0;
  QWidget* form = nullptr;
};

TEST_F(QtHost, TheFormPaintsAndF5ReachesTheHostAsKeyCode116) {
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const QImage shot = form->screen()->grabWindow(window).toImage();
    return !shot.isNull() && shot.pixelColor(100, 200) == QColor(255, 255, 224);
  }));
  Xdotool({"key", "F5"});
  ASSERT_TRUE(QTest::qWaitFor([] { return !offeredKeys.empty(); }));
  EXPECT_EQ(offeredKeys.front(), 116);
}

TEST_F(QtHost, EndAsksToArchiveAndTheQuestionLeftAloneClosesAsCancelAfterTenSeconds) {
  // The question runs its own loop inside our wait; this timer watches it from there.
  QString caption;
  QString text;
  QElapsedTimer open;
  qint64 closedAfter = -1;
  QTimer watch;
  watch.setInterval(50);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog != nullptr && !open.isValid()) {
      open.start();
      caption = dialog->windowTitle();
      if (auto* message = dialog->findChild<QLabel*>("Message"))
        text = message->text();
    } else if (dialog == nullptr && open.isValid() && closedAfter < 0) {
      closedAfter = open.elapsed();
    }
  });
  watch.start();
  Xdotool({"key", "End"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return closedAfter >= 0; }, 20000));

  EXPECT_EQ(text, QString::fromUtf8("Архивировать бланк?"));
  EXPECT_EQ(caption, QString::fromUtf8("ВНИМАНИЕ !"));
  EXPECT_GE(closedAfter, 9000);
  EXPECT_LE(closedAfter, 12000);
  EXPECT_FALSE(Received(hmArchiveBlank)) << "closed as Cancel";
  EXPECT_TRUE(form->isVisible()) << "our modal question does not take the blank away";
  EXPECT_FALSE(Received(hmFormHidden));
}

TEST_F(QtHost, TheNextPageRequestArrivesAsAClientMessage) {
  auto* tabs = form->findChild<QTabBar*>("tbsPages");
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->currentIndex(), 0);
  SendNextPage(window, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->currentIndex() == 1; }));
  SendNextPage(window, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->currentIndex() == 0; }));
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
