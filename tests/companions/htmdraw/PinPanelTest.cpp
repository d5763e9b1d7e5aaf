// The account panel of a live PIN-code blank, built by the blank from its account and
// drawn through htmDraw.so the way the order form draws it. With PT_SCREENS_DIR set, the
// drawn panel is also saved there (scripts/screens.sh).

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "Pixels.h"
#include "order/HtmlRenderer.h"
#include "order/LiveAccount.h"
#include "order/OrderFixture.h"
#include "order/PINCodeMTF.h"
#include "rtl/StringList.h"

namespace pt::test {
namespace {

class PinPanelTest : public OrderTest {
protected:
  PinPanelTest() { form_.ShowBlank(&blank_); }
  ~PinPanelTest() override { form_.ShowBlank(nullptr); }

  tPINCodeMTF blank_{kHostHandle, 0, kKeyHigh, kKeyLow};
  FakeForm form_;
};

TEST_F(PinPanelTest, AnAuthorisedAccountIsDrawnOnThePanel) {
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  host_.AnswerRequest(PT_REQ_TAR_READ_ACCOUNT, 0, FillLiveAccount);
  host_.ServeCurrencies({{kRoubles, "руб."}});
  blank_.AfterOpen(false);
  blank_.SetPIN("1234");
  const std::string panel = blank_.GetInfoText();
  ASSERT_NE(panel.find("</body>"), std::string::npos) << "the template page goes to the renderer unchanged";

  // The form's picture: 10 x 15 larger than the panel control, drawn from (-3, -3).
  const tHtmlRenderer renderer(PT_HTMDRAW_DIR "/");
  const int width = 445;
  const int height = 62;
  QImage picture(width + 10, height + 15, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  tHtmlSurface surface{sizeof(tHtmlSurface), picture.width(), picture.height(),
                       static_cast<int32_t>(picture.bytesPerLine()), picture.bits()};
  ASSERT_TRUE(renderer.Draw(panel, 0, &surface, -3, -3, width + 10, height + 15));

  EXPECT_EQ(picture.pixel(0, 0), 0xFFFFFFC0u);
  EXPECT_EQ(TextLines(picture.copy(0, 0, width, height)), 3)
      << "status, last call and its connection, each on its own line inside the panel";

  if (const char* screens = std::getenv("PT_SCREENS_DIR")) {
    ASSERT_TRUE(picture.copy(0, 0, width, height).save(QString(screens) + "/account_panel_pin.png"));
  }
}

} // namespace
} // namespace pt::test
