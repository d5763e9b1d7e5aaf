// The order form: the blank copied into its fields and back, the field rules of an open
// order, the cost and maximum-duration line, and the account panel.
#include "forms/qt/fmCustomMTF5.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "OrderFormFixture.h"
#include "forms/qt/AddInfoPainter.h"
#include "frame/RMTCall.h"
#include "order/CategoryList.h"
#include "order/HtmlRenderer.h"
#include "platform/DynamicLibrary.h"
#include "rtl/Codec.h"
#include "rtl/StringList.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

using namespace scene;

QString Utf(const std::string& text) { return QString::fromStdString(text); }

// An order ready to be executed: called and calling numbers, an account viewed by its PIN.
class OrderFormFields : public OrderFormTest {
protected:
  // blank_ is built by its member initialiser before this body runs, so the host's answers are put
  // in place after the blank exists but before it gets its numbers.
  OrderFormFields() {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
    blank_->SetDestCode("495");
    blank_->SetDestPhones("1234567");
    blank_->SetLocPhones("2345678");
  }
  // The category list outlives the fixture, so entries added by one test would otherwise show up
  // in the next.
  ~OrderFormFields() override { CategoryList().Clear(); }

  void Authorise() { blank_->SetPIN("1234"); }
  TfmCustomMTF5& OrderForm() { return Widget(); }

  std::unique_ptr<tDorvanMTF> blank_ = MakeBlank();
};

// ---- Into the form and back ---------------------------------------------------------------

TEST_F(OrderFormFields, EveryFieldShownAndStoredBackLeavesTheBlankAsItWas) {
  CategoryList().Add("ОБЫЧН");
  CategoryList().Add("СРОЧН");
  blank_->SetCategory(1);
  blank_->SetDestPlace("Москва"); // loaded text keeps its case
  blank_->SetDestName("ИВАНОВ");
  blank_->SetDestAddress("УЛ. ЛЕНИНА, 1");
  blank_->SetLocName("ПЕТРОВ");
  blank_->SetMessage("Первая строка\r\nВторая строка");
  blank_->SetProcTime(EncodeDateTime(2024, 2, 3, 7, 5, 0));
  blank_->SetOrderDuration(605);
  // The notes are a comma-separated list in which quotes hold an item with a space together, so
  // there are two: ПО ВЫЗОВУ and СРОЧНО. Storing these fields before the snapshot puts the form's
  // own values into the saved text, so the comparison at the end is like with like.
  blank_->StoreFormFields(FieldsOf(*blank_, 605, "Счет 1", "\"ПО ВЫЗОВУ\",СРОЧНО", "УВЕДОМЛЕНИЕ"));
  const std::string before = blank_->SaveToText();
  Show(*blank_);

  // 605 seconds are 10 * 60 + 5, hence 10м. 5с. in meZakDur. edPIN is empty because Authorise was
  // not called.
  const struct {
    const char* control;
    std::string shown;
  } fields[] = {
      {"edCategType", "СРОЧН"},    {"edDestPlace", "Москва"}, {"edDestCode", "495"},
      {"edDestPhones", "1234567"}, {"edDestName", "ИВАНОВ"},  {"edDestAddress", "УЛ. ЛЕНИНА, 1"},
      {"edLocPhones", "2345678"},  {"edLocName", "ПЕТРОВ"},   {"meOrderDate", "03.02.2024"},
      {"meOrderTime", "07:05"},    {"meZakDur", " 10м. 5с."}, {"edPIN", ""},
  };
  for (const auto& field : fields) {
    // displayText gives the characters the edit holds. The upper case checked below comes from the
    // font alone, which is why Москва is expected unchanged.
    EXPECT_EQ(Control<QLineEdit>(field.control).displayText(), Utf(field.shown)) << field.control;
  }
  // The parties' fields show their texts in upper case, a loaded "Москва" too.
  for (const char* party : {"edDestPlace", "edDestCode", "edDestPhones", "edDestName", "edDestAddress",
                            "edLocPhones", "edLocName", "edPIN"}) {
    EXPECT_EQ(Control<QLineEdit>(party).font().capitalization(), QFont::AllUppercase) << party;
  }
  EXPECT_EQ(Control<QListWidget>("lbxSLNotes").count(), 2);
  EXPECT_EQ(Control<QListWidget>("lbxSLNotes").item(0)->text(), Utf("ПО ВЫЗОВУ"));
  EXPECT_EQ(Control<QListWidget>("lbxServices").item(0)->text(), Utf("УВЕДОМЛЕНИЕ"));
  // The blank's CR LF line ends become plain LF in the widget, and storing has to turn them back
  // for the saved text to match.
  EXPECT_EQ(Control<QPlainTextEdit>("mmNotes").toPlainText(), Utf("Первая строка\nВторая строка"));

  OrderForm().StoreToBlank();
  EXPECT_EQ(blank_->SaveToText(), before);
}

// The storing rules and the rules that open and close the fields are the model's, tested on
// it; here the widgets show what the model decides.

TEST_F(OrderFormFields, AClosedPhoneListShowsItsNumbersInGreyUntilItsPageDisablesIt) {
  Authorise();
  host_.SetConnection(kConnection, 0); // an idle connection closes the calling phones
  Show(*blank_);
  auto& calling = Control<QLineEdit>("edLocPhones");
  EXPECT_TRUE(calling.isReadOnly());
  // Grey is set for the active state alone. The disabled state keeps the application's colour, so
  // a field on a disabled page looks like other disabled fields.
  EXPECT_EQ(calling.palette().color(QPalette::Active, QPalette::Text), QColor(128, 128, 128));
  EXPECT_EQ(calling.palette().color(QPalette::Disabled, QPalette::Text),
            QApplication::palette().color(QPalette::Disabled, QPalette::Text));
  EXPECT_FALSE(Control<QLineEdit>("edDestPhones").isReadOnly());
  EXPECT_EQ(Control<QLineEdit>("edDestPhones").palette().color(QPalette::Active, QPalette::Text),
            QColor(Qt::black));
  host_.SetConnection(0, -1);
}

FakeCall Call(uint32_t handle, bool incoming, std::optional<tDialAddress> address, uint8_t talkState) {
  FakeCall call{handle, handle == kCallA ? kChannelA : kChannelB, "84951234567", incoming,
                std::move(address)};
  call.talkState = talkState;
  return call;
}

// ---- Cost line ----------------------------------------------------------------------------------

class CostLine : public OrderFormFields {
protected:
  // Side B costs `bPrice` and side A `aPrice` a second (kNoCost: cannot be priced).
  void Price(int64_t bPrice, int64_t aPrice) {
    // The field at 52 tells the sides apart, 0 being side B, and the seconds at 1194 are
    // multiplied by the price: 60 at 100 give 6000 at 1198. kNoCost is passed on unmultiplied, so
    // that it stays recognisable.
    host_.AnswerRequest(PT_REQ_TAR_COST, 0, [bPrice, aPrice](BlockView& record) {
      const int64_t price = record.i32(52) == 0 ? bPrice : aPrice;
      record.setI64(1198, price == kNoCost ? kNoCost : record.i32(1194) * price);
    });
  }
  QString Text(const char* label) { return Control<QLabel>(label).text(); }
  QColor Background(const char* label) { return Control<QLabel>(label).palette().color(QPalette::Window); }
};

TEST_F(CostLine, ShowsBothSidesWhenTheyDifferAndOneCostWhenTheyAreEqual) {
  blank_->SetOrderDuration(60);
  Price(100, 50);
  Authorise();
  Show(*blank_);
  // Sums count 10000 to the unit: B costs 60 * 100 = 6000, shown as 0.60, and A adds 60 * 50 =
  // 3000, so the second figure is both sides together, 0.90.
  EXPECT_EQ(Text("lblOrderPayment"), Utf(" Стоим.заказа: 0.60/0.90 (). "));

  Form().ShowBlank(nullptr);
  auto equal = MakeBlank();
  equal->SetDestCode("495");
  equal->SetDestPhones("1234567");
  equal->SetLocPhones("2345678");
  equal->SetOrderDuration(60);
  // A price of 0 for side A adds nothing, so both figures would be 0.60 and the line prints one.
  Price(100, 0);
  equal->SetPIN("1234");
  Show(*equal);
  EXPECT_EQ(Text("lblOrderPayment"), Utf(" Стоим.заказа: 0.60 (). "));
}

TEST_F(CostLine, ASideThatCannotBePricedShowsQuestionMarks) {
  // With A already on the line the order may go on without A's price.
  host_.Attach('A', Call(kCallA, true, DialAddressOf("2345678"), 0));
  blank_->SetOrderDuration(60);
  Price(100, kNoCost);
  Authorise();
  Show(*blank_);
  EXPECT_EQ(Text("lblOrderPayment"), Utf(" Стоим.заказа: 0.60/??? (). "));
}

TEST_F(CostLine, TheMaximumDurationShowsMinutesNoLimitOrZeroOnRed) {
  // Minutes are not split into hours: 2147483644 is 35791394 * 60 + 4. One second more,
  // 2147483645, already reads as no limit, so these two rows pin the boundary. A limit of 0 is the
  // row that raises the alarm colours.
  const struct {
    int32_t seconds;
    const char* shown;
    bool alarm;
  } cases[] = {
      {605, " Макс.длит.:   10:05с.", false},
      {0, " Макс.длит.:    0:00с.", true},
      {2147483644, " Макс.длит.: 35791394:04с.", false},
      {2147483645, " Макс.длит.: неогр.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    host_.Tariff().maxSeconds = c.seconds;
    auto blank = MakeBlank();
    blank->SetDestCode("495");
    blank->SetDestPhones("1234567");
    blank->SetLocPhones("2345678");
    blank->SetPIN("1234");
    Show(*blank);
    EXPECT_EQ(Text("lblMaxDuration"), Utf(c.shown));
    EXPECT_EQ(Background("lblMaxDuration"), c.alarm ? QColor(Qt::red) : Background("lblOrderPayment"));
    EXPECT_EQ(Control<QLabel>("lblMaxDuration").palette().color(QPalette::WindowText),
              c.alarm ? QColor(Qt::white) : QColor(Qt::black));
    // The blank is destroyed at the end of this pass, so it is taken off the form first.
    Form().ShowBlank(nullptr);
  }
}

TEST_F(CostLine, MoneyTakenShowsInRedAndTheCostSoFarInGreen) {
  Authorise();
  Show(*blank_);
  auto& sum = Control<QLineEdit>("edFullSumm");
  EXPECT_EQ(sum.text(), Utf("0.00"));
  EXPECT_EQ(sum.palette().color(QPalette::Text), QColor(0, 128, 0));
  EXPECT_TRUE(sum.isReadOnly());

  blank_->SetBSum(25000);
  // The sum was set on the blank alone, so the form is told to refresh; 25000 / 10000 is shown as
  // 2.50.
  OrderForm().UpdateCostInfo();
  EXPECT_EQ(sum.text(), Utf("2.50"));
  EXPECT_EQ(sum.palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(CostLine, ATalkShowsItsLengthAndStart) {
  blank_->SetTalkDuration(125);
  blank_->SetTalkStart(EncodeDateTime(2024, 1, 31, 9, 0, 0));
  Show(*blank_);
  EXPECT_EQ(Text("lblTalkInfo"), Utf("  Разговор    2:05с."));
  EXPECT_EQ(Text("lblTalkDate"), Utf("31.01.2024 09:00"));
}

TEST_F(CostLine, ASavedBlankShowsItsSumAndNoEstimate) {
  auto saved = MakeBlank(0);
  saved->SetDestCode("495");
  saved->SetDestPhones("1234567");
  saved->SetTotalSum(123400);
  Show(*saved);
  EXPECT_EQ(Control<QLineEdit>("edFullSumm").text(), Utf("12.34"));
  EXPECT_TRUE(Text("lblOrderPayment").isEmpty());
  EXPECT_TRUE(Text("lblMaxDuration").isEmpty());
}

// ---- Duplicate --------------------------------------------------------------------------------

class DuplicateCommand : public OrderFormFields {
protected:
  // These tests show order_ in place of blank_. It records the kind of each duplication in kinds,
  // so an empty list means that nothing was duplicated.
  DuplicateCommand() {
    order_.SetDestCode("495");
    order_.SetDestPhones("1234567");
    order_.SetPIN("1234");
  }
  // Runs the command while `answer` handles the dialog it opens; the dialogs opened.
  int Duplicate(std::function<void(QWidget&)> answer) {
    // The driver has to exist before the command runs, because a modal dialog holds DuplicateBlank
    // until it is answered.
    ModalDriver driver(std::move(answer));
    OrderForm().DuplicateBlank();
    return driver.Opened();
  }
  DuplicateRecorder order_{kHostHandle, 0, kKeyHigh, kKeyLow, folder_ / "pt_Dorvan.so"};
};

TEST_F(DuplicateCommand, WithMoneyTakenOnlyArchivingIsOfferedAsAYesOrNoWarning) {
  order_.SetBSum(10000);
  Show(order_);
  // No leaves kinds empty. Yes duplicates with kind 1, the same kind that the second row of the
  // list gives when no money was taken.
  const struct {
    const char* button;
    std::vector<int32_t> kinds;
  } cases[] = {{"No", {}}, {"Yes", {1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    order_.kinds.clear();
    EXPECT_EQ(Duplicate([&](QWidget& dialog) {
                EXPECT_EQ(
                    dialog.findChild<QLabel*>("Message")->text(),
                    QString::fromUtf8("После дублирования текущий\r\n бланк будет архивирован! \r\n        "
                                      "Продолжить?"));
                EXPECT_NE(dialog.findChild<QPushButton*>("Yes"), nullptr);
                dialog.findChild<QPushButton*>(c.button)->click();
              }),
              1);
    EXPECT_EQ(order_.kinds, c.kinds);
  }
}

TEST_F(DuplicateCommand, WithoutMoneyTheOperatorChoosesWhatBecomesOfTheOrder) {
  Show(order_);
  // The list opens on its first row, and the kind equals the row's position: no Down gives 0, one
  // gives 1, two give 2. Esc closes the dialog with nothing duplicated.
  const struct {
    std::vector<Qt::Key> keys;
    std::vector<int32_t> kinds;
  } cases[] = {{{Qt::Key_Return}, {0}},
               {{Qt::Key_Down, Qt::Key_Return}, {1}},
               {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, {2}},
               {{Qt::Key_Escape}, {}}};
  for (const auto& c : cases) {
    order_.kinds.clear();
    EXPECT_EQ(Duplicate([&](QWidget& dialog) {
                auto* list = dialog.findChild<QListWidget*>("lbDuplicateAction");
                for (Qt::Key key : c.keys) {
                  QTest::keyClick(list, key);
                }
              }),
              1);
    EXPECT_EQ(order_.kinds, c.kinds);
  }
}

TEST_F(DuplicateCommand, ARefusalAsksNothingAndShowsNoStaleErrorAReadOnlyBlankDoesNothing) {
  host_.SetConnection(kConnection, 1); // a talking connection may not be duplicated
  Show(order_);
  // An old error is planted so that the refusal has something to clear; it must neither stay on
  // the order nor be shown through the host.
  order_.SetLastError("Старая ошибка");
  // The answer merely closes what opens, so an unexpected dialog fails the count instead of
  // blocking the run.
  EXPECT_EQ(Duplicate([](QWidget& dialog) { dialog.close(); }), 0);
  EXPECT_TRUE(order_.kinds.empty());
  EXPECT_EQ(order_.LastError(), "");
  EXPECT_TRUE(host_.ShownMessages().empty());

  // The connection is removed first, so that the read-only flag and not the talking connection
  // holds the command back.
  host_.SetConnection(0, -1);
  order_.SetReadOnly(true);
  EXPECT_EQ(Duplicate([](QWidget& dialog) { dialog.close(); }), 0);
  EXPECT_TRUE(order_.kinds.empty());
}

// ---- Account panel ---------------------------------------------------------------------------

const std::string kRendererFolder = std::string(PT_FAKE_HTMDRAW_DIR) + "/";

// Asks the fake renderer library what it was last called with. Opening the same path again reaches
// the module already loaded, and with it the record of the form's call. The text is converted
// while the library handle is still in scope; if the function is not found, the words returned
// instead make the comparisons fail readably.
std::string LastRendererCall() {
  const DynamicLibrary fake(kRendererFolder + kHtmlRendererLibrary);
  const auto lastCall = fake.Function<const char* (*)()>("FakeHtmDraw_LastCall");
  return lastCall ? FromAnsi(lastCall()) : "fake not loaded";
}

class AccountPanel : public OrderFormFields {
protected:
  QImage Picture() { return Control<QLabel>("imgAdditionalInfo").pixmap().toImage(); }
};

TEST_F(AccountPanel, TheRendererDrawsThePageOnThePanelsPicture) {
  // Has to be matched by the release at the end, as the next test requires that no renderer is
  // loaded. The checks in between are EXPECTs, which do not leave the test early, so a failed one
  // does not skip the release.
  AcquireHtmlRenderer(kRendererFolder);
  OrderForm().PaintAddInfo("Счет 1234\r\nБаланс 10.00");
  const QSize image = Control<QLabel>("imgAdditionalInfo").size();
  EXPECT_EQ(LastRendererCall().substr(0, kAddInfoPageStart.size()), kAddInfoPageStart);
  const std::string call = LastRendererCall();
  EXPECT_NE(call.find("<b>Счет 1234<br>Баланс 10.00<br></b></font></body>|"), std::string::npos) << call;
  // The bar ends the page text in the fake's record. The rectangle follows: it starts at -3,-3,
  // and its last two numbers are the label's width + 10 and height + 15.
  EXPECT_TRUE(call.ends_with("|-3,-3," + std::to_string(image.width() + 10) + "," +
                             std::to_string(image.height() + 15)))
      << call;
  // What the renderer drew is what the panel shows.
  const QImage picture = Picture();
  EXPECT_EQ(picture.size(), image + QSize(10, 15));
  // Opposite corners are sampled, so the drawing must have reached across the enlarged picture and
  // not just the label's own area.
  EXPECT_EQ(picture.pixel(0, 0), 0xFF2040C0u);
  EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1), 0xFF2040C0u);
  ReleaseHtmlRenderer();
}

TEST_F(AccountPanel, WithoutTheRendererTheFallbackLineIsDrawn) {
  ASSERT_EQ(HtmlRenderer(), nullptr);
  OrderForm().PaintAddInfo("Счет 1234");
  const QImage picture = Picture();
  ASSERT_FALSE(picture.isNull());
  int inkOnTop = 0;
  int inkBelow = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // Pixels darker than mid-grey count as ink, split at row 16: a single line of text must lie
      // wholly in the top 16 rows.
      if (qGray(picture.pixel(x, y)) < 128) {
        (y < 16 ? inkOnTop : inkBelow) += 1;
      }
    }
  }
  EXPECT_GT(inkOnTop, 40); // a line of text along the top
  EXPECT_EQ(inkBelow, 0);
  // Stored back, the panel keeps the text it was given, trimmed.
  Show(*blank_);
  // PaintAddInfo comes after Show, so its text is the one StoreToBlank finds in the panel. The
  // spaces at both ends are there to be trimmed.
  OrderForm().PaintAddInfo("  Счет 1234  ");
  OrderForm().StoreToBlank();
  EXPECT_EQ(blank_->tRMTBlank::GetInfoText(), "Счет 1234");
}

} // namespace
} // namespace pt::test
