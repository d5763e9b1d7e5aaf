// The external-card form as the operator sees it in four situations: a new order with its
// cost line, an order in talk, an archived one and a saved one shown for reading. With
// PT_SCREENS_DIR set (scripts/screen-order-form.sh, under Xvfb) each window is grabbed from
// the screen into that folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <cstdlib>
#include <filesystem>

#include "OrderFormFixture.h"
#include "order/HtmlRenderer.h"
#include "rtl/Codec.h"
#include "rtl/StringList.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

using namespace scene;

class OrderFormScreens : public OrderFormTest {
protected:
  OrderFormScreens() {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
    host_.Host().ServeInt(hmGetOrderNo, 9, 4711);
    host_.Host().Serve(hmGetOrderTime, [](uint32_t, BlockView* block) {
      block->setF64(9, EncodeDateTime(2024, 1, 31, 9, 12, 0));
      return true;
    });
    // The real renderer when it was built beside the module, so the panel looks as it will.
    AcquireHtmlRenderer(std::filesystem::path(PT_MODULE_PATH).parent_path().string() + "/");
  }
  ~OrderFormScreens() override { ReleaseHtmlRenderer(); }

  std::unique_ptr<tDorvanMTF> OrderFor(const char* pin) {
    auto blank = MakeBlank();
    // Opening reads the directory's currencies, whose names come in upper case.
    host_.ServeCurrencies({{643, "руб."}});
    blank->AfterOpen(false);
    blank->SetAccountCurrency(643, blank->CurrencyName(643));
    blank->SetDestPlace("МОСКВА");
    blank->SetDestCode("495");
    blank->SetDestPhones("1234567");
    blank->SetDestName("ИВАНОВ И.И.");
    blank->SetLocPhones("2345678");
    blank->SetLocName("ПЕТРОВ");
    blank->SetOrderDuration(300);
    blank->SetPIN(pin);
    return blank;
  }

  // The window as the screen shows it, after the pending paint events.
  QImage Grab(const char* file) {
    Widget().raise();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const QImage shot = Widget().screen()->grabWindow(Widget().winId()).toImage();
    if (const char* folder = std::getenv("PT_SCREENS_DIR")) {
      EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/" + file)) << file;
    }
    return shot;
  }
  QString Text(const char* control) { return Control<QLabel>(control).text(); }
};

TEST_F(OrderFormScreens, ANewOrderWithItsCostLine) {
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  host_.Tariff().pricePerSecond = 1000; // 0.10 a second on each side
  auto order = OrderFor("1234");
  Show(*order);
  EXPECT_EQ(Text("lblOrderPayment"), QString::fromUtf8(" Стоим.заказа: 30.00/60.00 (РУБ.). "));
  EXPECT_EQ(Text("lblMaxDuration"), QString::fromUtf8(" Макс.длит.:   10:00с."));
  EXPECT_FALSE(Grab("order_form_new.png").isNull());
}

TEST_F(OrderFormScreens, AnOrderInTalk) {
  host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
  auto order = OrderFor("1234");
  FakeCall a{kCallA, kChannelA, "2345678", false, DialAddressOf("2345678")};
  FakeCall b{kCallB, kChannelB, "0800123", false, DialAddressOf("0800123")};
  a.talkState = b.talkState = 2;
  host_.Attach('A', a);
  host_.Attach('B', b);
  host_.SetConnection(kConnection, 1);
  order->SetTalkStart(EncodeDateTime(2024, 1, 31, 9, 28, 0));
  order->SetTalkDuration(125);
  order->SetBSum(125 * 100);
  Show(*order);
  EXPECT_EQ(Text("lblTalkInfo"), QString::fromUtf8("  Разговор    2:05с."));
  EXPECT_EQ(Control<QLineEdit>("edFullSumm").text(), QString("1.25"));
  EXPECT_FALSE(Control<QLineEdit>("edPIN").isEnabled());
  EXPECT_FALSE(Grab("order_form_talk.png").isNull());
}

TEST_F(OrderFormScreens, AnArchivedOrder) {
  auto order = OrderFor("1234");
  order->SetTalkStart(EncodeDateTime(2024, 1, 31, 9, 28, 0));
  order->SetTalkDuration(125);
  order->SetBSum(125 * 100);
  order->SetTotalSum(125 * 100);
  order->SetStatus(bsArchived);
  Show(*order);
  EXPECT_EQ(Control<QLineEdit>("edFullSumm").text(), QString("1.25"));
  EXPECT_FALSE(Control<QWidget>("tsMainFields").isEnabled());
  EXPECT_FALSE(Grab("order_form_archived.png").isNull());
}

TEST_F(OrderFormScreens, ASavedOrderShownForReading) {
  auto order = OrderFor("1234");
  order->SetTotalSum(125 * 100);
  order->SetStatus(bsArchived);
  const std::string saved = ToAnsi(order->SaveToText());
  order.reset();
  Form().ShowSavedBlank(reinterpret_cast<const uint8_t*>(saved.data()), static_cast<int32_t>(saved.size()));
  EXPECT_EQ(Control<QLineEdit>("edDestPlace").text(), QString::fromUtf8("МОСКВА"));
  EXPECT_FALSE(Grab("order_form_saved.png").isNull());
}

} // namespace
} // namespace pt::test
