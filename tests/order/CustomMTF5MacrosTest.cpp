// Print macros of the order and PIN levels.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "order/DorvanMTF.h"
#include "order/OrderFixture.h"
#include "rtl/Codec.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

// Checks print macros by asking a loaded blank for a macro by name, with or without a format, and
// comparing both halves of the answer: the printed text and the typed binary value. A MacroCase
// row may change the blank before it is asked. Text builds rows whose value is the printed text in
// Windows-1251, while money rows use MoneyData, which copies a 64-bit integer into eight bytes in
// the machine's own order. Money counts ten-thousandths, so 12.5 is 125000. An unknown name and
// the help text have tests of their own.
std::string MoneyData(int64_t value) {
  std::string data(8, '\0');
  std::memcpy(data.data(), &value, 8);
  return data;
}

// One row of the table. The label becomes part of the test's name, so it must be unique and free
// of blanks; an empty format asks for the macro's default, and an empty change leaves the loaded
// blank as it is.
struct MacroCase {
  const char* label;
  const char* name;
  std::optional<std::string> format;
  std::string text;
  uint8_t type;
  std::string data; // Windows-1251 bytes or the binary value
  std::function<void(tDorvanMTF&)> change;
};

MacroCase Text(const char* label, const char* name, std::optional<std::string> format, std::string text,
               std::function<void(tDorvanMTF&)> change = {}) {
  // Has to be taken before the return statement moves the text away.
  const std::string data = ToAnsi(text);
  return {label, name, std::move(format), std::move(text), PT_VALUE_TEXT, data, std::move(change)};
}

class OrderMacrosTest : public OrderTest, public ::testing::WithParamInterface<MacroCase> {
protected:
  // A view blank holding a loaded order, so no host is asked for its values.
  OrderMacrosTest() {
    blank_.LoadFromText("1=4711\r\n5=Москва\r\n6=495\r\n7=1234567,7654321\r\n8=Иванов\r\n"
                        "9=ул. Ленина, 1\r\n12=3334455\r\n13=Петров\r\n15=Отметка\r\n"
                        "16=Срочный,Уведомление\r\n17.Count=3\r\n17.0=Первая\r\n17.2=Третья\r\n"
                        "20=20240131093000\r\n22=307\r\n23=12.5\r\n26=14\r\n27=ЦЕНТР\r\n"
                        "99.-5=810\r\n99.-6=РУБ\r\n99.1=1234\r\n");
  }

  tDorvanMTF blank_{0, 0, -1, -1, std::string()};
};

TEST_P(OrderMacrosTest, GivesTheTextAndTheValue) {
  const MacroCase& c = GetParam();
  if (c.change)
    c.change(blank_);
  // Stays empty when the row has no format, which is different from passing an empty format.
  // Otherwise it views the string inside the row, which outlives the call.
  std::optional<std::string_view> format;
  if (c.format)
    format = *c.format;
  const tMacroResult result = blank_.GetMacroValue(0, c.name, format);
  EXPECT_EQ(result.text, c.text);
  // Must stop the test here, because the next lines read through the value.
  ASSERT_TRUE(result.value.has_value());
  EXPECT_EQ(result.value->type, c.type);
  EXPECT_EQ(result.value->data, c.data);
}

// A number before the colon picks an argument counting from 0: for DESTCODE the code is 0 and the
// place 1, so "%1:s, %0:s" prints the place first. A zero sum still prints as money, while a
// negative one gives an empty text of text type. Order 4711 is 0x1267, stored low byte first as 67
// 12 00 00.
INSTANTIATE_TEST_SUITE_P(
    Macros, OrderMacrosTest,
    ::testing::Values(
        Text("DestPlace", "DESTPLACE", {}, "Москва"),
        Text("DestPlaceWithCode", "DESTPLACE", "%s (%s)", "Москва (495)"),
        Text("DestCode", "DESTCODE", {}, "495"),
        Text("DestCodeWithPlace", "DESTCODE", "%1:s, %0:s", "Москва, 495"),
        Text("DestPhones", "DESTPHONES", {}, "1234567,7654321"), Text("DestName", "DESTNAME", {}, "Иванов"),
        Text("DestAddress", "DESTADDRESS", "<%s>", "<ул. Ленина, 1>"),
        Text("InputZone", "INPUTZONE", {}, "ЦЕНТР"), Text("InputZoneCode", "INPUTZONE", "%1:d", "14"),
        Text("CallerPhones", "CNCTTOPHONES", {}, "3334455"), Text("CallerName", "CNCTTONAME", {}, "Петров"),
        Text("Services", "SERVICES", {}, "Срочный,Уведомление"), Text("Notes", "SERVNOTES", {}, "Отметка"),
        Text("MessageIgnoresTheFormat", "MESSAGE", "%d", "Первая\r\n\r\nТретья\r\n"),
        Text("ShortTalkInfo", "SHORTTALKINFO", {}, "Разговор    5:07с. 31.01.2024 09:30"),
        Text("ShortTalkInfoOwnFormat", "SHORTTALKINFO", "\"%d мин %d с \"HH:NN", "5 мин 7 с 09:30"),
        Text("ShortTalkInfoWithoutTalk", "SHORTTALKINFO", {}, "",
             [](tDorvanMTF& b) { b.SetTalkDuration(0); }),
        MacroCase{"AllSumm", "ALLSUMM", {}, "12.50 р. РУБ", PT_VALUE_MONEY, MoneyData(125000), {}},
        MacroCase{"AllSummCode", "ALLSUMM", "%2:d", "810", PT_VALUE_MONEY, MoneyData(125000), {}},
        MacroCase{"AllSummZero",
                  "ALLSUMM",
                  {},
                  "0.00 р. РУБ",
                  PT_VALUE_MONEY,
                  MoneyData(0),
                  [](tDorvanMTF& b) { b.SetTotalSum(0); }},
        Text("AllSummNegative", "ALLSUMM", {}, "", [](tDorvanMTF& b) { b.SetTotalSum(-10000); }),
        Text("AccountCurrency", "ACCOUNTCURR", {}, "РУБ"),
        Text("AccountCurrencyCode", "ACCOUNTCURR", "%s/%d", "РУБ/810"), Text("Pin", "PIN", {}, "1234"),
        Text("PinFormatted", "PIN", "[%s]", "[1234]"), Text("LowerCaseName", "destplace", {}, "Москва"),
        Text("BaseLevelStillAnswers", "PAYMTYPE", {}, "Внеш.ДРВ"),
        MacroCase{"OrderNumber", "NORDER", {}, "4711", PT_VALUE_INTEGER, std::string("\x67\x12\0\0", 4), {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Differs from a known macro with nothing to print, such as a negative ALLSUMM, which has an empty
// text but still carries a value.
TEST_F(OrderTest, UnknownMacroGivesNoTextAndNoValue) {
  tDorvanMTF blank(0, 0, -1, -1, std::string());
  const tMacroResult result = blank.GetMacroValue(0, "NOSUCHMACRO", std::nullopt);
  EXPECT_EQ(result.text, "");
  EXPECT_FALSE(result.value.has_value());
}

TEST_F(OrderTest, HelpTextListsBaseOrderAndPinLines) {
  const std::string help = tDorvanMTF::GetMacroHelp(2200);
  // Starts at 1 because the last line has no line break after it.
  size_t lines = 1;
  for (size_t at = help.find("\r\n"); at != std::string::npos; at = help.find("\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, 27u);
  // The last place where the PIN line occurs must be exactly its own length before the end, so
  // nothing may follow it.
  EXPECT_EQ(help.rfind("%PIN           ПИН-код вызывающего абонента"),
            help.size() - std::strlen("%PIN           ПИН-код вызывающего абонента"));
  EXPECT_NE(help.find("%HISTORY     История исполнения заказа\r\n%DESTPLACE     Название"),
            std::string::npos);
  EXPECT_NE(help.find("%ZAKDUR        Заказанная"), std::string::npos);
}

} // namespace
} // namespace pt::test
