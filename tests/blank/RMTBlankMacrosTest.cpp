/*
 * Checks what GetMacroValue answers for the macros of a base-level blank: a printable text and an
 * optional typed value. The tests take a blank from the fixture, set its fields, the clock or the
 * host's answers, and expand names through one helper. Texts come back in UTF-8 while text values
 * hold ANSI bytes, so the expected values pass through ToAnsi. A known macro with nothing to show
 * still has a value, whereas an unknown name has none.
 */
#include <gtest/gtest.h>

#include <string>

#include "BlankTestBed.h"
#include "rtl/Codec.h"

namespace pt::test {
namespace {

using MacroTest = BlankTest;

// Leaving the format out selects the macro's default one.
tMacroResult Macro(tRMTBlank& blank, std::string_view name,
                   std::optional<std::string_view> format = std::nullopt) {
  return blank.GetMacroValue(0, name, format);
}

TEST_F(MacroTest, NamesAreMatchedWithoutLetterCase) {
  host_.ServeInt(hmGetOrderNo, 9, 1234);
  auto blank = MakeBlank(77);
  for (const char* name : {"NORDER", "norder", "NOrder"}) {
    SCOPED_TRACE(name);
    const tMacroResult result = Macro(*blank, name);
    EXPECT_EQ(result.text, "1234");
    ASSERT_TRUE(result.value);
    EXPECT_EQ(result.value->type, PT_VALUE_INTEGER);
    EXPECT_EQ(result.value->data, tMacroValue::Integer(1234).data);
  }
}

// DESTPLACE belongs to the order level's macros, so a base blank does not know it; NORDERX shows
// that a matching beginning is not enough.
TEST_F(MacroTest, AnUnknownNameGivesAnEmptyTextAndNoValue) {
  auto blank = MakeBlank();
  for (const char* name : {"DESTPLACE", "", "NORDERX"}) {
    const tMacroResult result = Macro(*blank, name);
    EXPECT_EQ(result.text, "");
    EXPECT_FALSE(result.value) << name;
  }
}

// Nothing is served for the order number here, so -1 stands for it and goes through the format
// like a real number.
TEST_F(MacroTest, OrderNumberIsAnIntegerEvenWhenUnknown) {
  auto blank = MakeBlank(77);
  const tMacroResult result = Macro(*blank, "NORDER", "No %d");
  EXPECT_EQ(result.text, "No -1");
  EXPECT_EQ(result.value->data, tMacroValue::Integer(-1).data);
}

// The format shapes the text alone; the value stays the bare name, without the brackets.
TEST_F(MacroTest, PaymentTypeValueIsTheNameNotTheFormattedText) {
  auto blank = MakeBlank();
  const tMacroResult result = Macro(*blank, "paymtype", "[%s]");
  EXPECT_EQ(result.text, "[Тест]");
  EXPECT_EQ(result.value->type, PT_VALUE_TEXT);
  EXPECT_EQ(result.value->data, ToAnsi("Тест"));
}

TEST_F(MacroTest, DateTimesUseTheDefaultFormatAndPrintNothingWhenNotSet) {
  auto blank = MakeBlank();
  blank->SetProcTime(EncodeDateTime(2024, 2, 5, 7, 8, 9));
  // The default format stops at minutes, so 07:08:09 prints as 07:08. CLOSETIME was not set on
  // this blank, and its value changes type from date-time to an empty text.
  const struct {
    const char* name;
    std::optional<std::string_view> format;
    std::string text;
    uint8_t type;
  } cases[] = {
      {"NOW", std::nullopt, "31.01.2024 09:30", PT_VALUE_DATETIME},
      {"ORDERTIME", std::nullopt, "31.01.2024 09:30", PT_VALUE_DATETIME},
      {"PROCTIME", std::nullopt, "05.02.2024 07:08", PT_VALUE_DATETIME},
      {"PROCTIME", "HH:NN:SS", "07:08:09", PT_VALUE_DATETIME},
      {"CLOSETIME", std::nullopt, "", PT_VALUE_TEXT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tMacroResult result = Macro(*blank, c.name, c.format);
    EXPECT_EQ(result.text, c.text);
    ASSERT_TRUE(result.value);
    EXPECT_EQ(result.value->type, c.type);
  }
  // The value keeps the seconds that the default format leaves out of the text.
  EXPECT_EQ(Macro(*blank, "PROCTIME").value->data,
            tMacroValue::DateTime(EncodeDateTime(2024, 2, 5, 7, 8, 9)).data);
  EXPECT_EQ(Macro(*blank, "CLOSETIME").value->data, "");
}

TEST_F(MacroTest, OrderTimeOfAnUnansweredHostIsTheCurrentTime) {
  auto blank = MakeBlank(77);
  // The clock moves after the blank is made, so the result shows that the time is taken when the
  // macro is expanded, not at creation.
  clock_.Set(EncodeDateTime(2024, 3, 1, 12, 34, 0));
  EXPECT_EQ(Macro(*blank, "ORDERTIME").text, "01.03.2024 12:34");
}

TEST_F(MacroTest, OrderedDurationSplitsIntoHoursMinutesAndSeconds) {
  auto blank = MakeBlank();
  blank->SetOrderDuration(3725);
  EXPECT_EQ(Macro(*blank, "ZAKDUR").text, "3725");
  // The arguments are the total, then hours, minutes and seconds: 3725 = 1 * 3600 + 2 * 60 + 5. A
  // format with one placeholder uses the total alone.
  const tMacroResult parts = Macro(*blank, "ZAKDUR", "%d=%d:%2.2d:%2.2d");
  EXPECT_EQ(parts.text, "3725=1:02:05");
  EXPECT_EQ(parts.value->data, tMacroValue::Integer(3725).data);

  blank->SetOrderDuration(0);
  EXPECT_EQ(Macro(*blank, "ZAKDUR").text, "0");
  // -1 means no duration was ordered and prints nothing, while 0 above is an ordinary number.
  blank->SetOrderDuration(-1);
  const tMacroResult unset = Macro(*blank, "ZAKDUR");
  EXPECT_EQ(unset.text, "");
  EXPECT_EQ(unset.value->type, PT_VALUE_TEXT);
}

TEST_F(MacroTest, StatusPrintsItsText) {
  auto blank = MakeBlank();
  const struct {
    int32_t status;
    const char* text;
  } cases[] = {{bsArchived, "Архивирован"},
               {bsAnnulled, "Аннулирован"},
               {bsPostponed, "Отложен"},
               {bsInService, "На обслуживании"},
               {bsNew, ""},
               {3, ""}};
  // bsNew and the code 3 have no text, yet the macro still carries a value, an empty one.
  for (const auto& c : cases) {
    blank->SetStatus(c.status);
    const tMacroResult result = Macro(*blank, "STATUS");
    EXPECT_EQ(result.text, c.text) << c.status;
    EXPECT_EQ(result.value->data, ToAnsi(c.text));
  }
}

TEST_F(MacroTest, OperatorsPrintNothingWhenUnknown) {
  // An answered 0 counts as known and is printed by FIRSTOPER. Once the host stops answering,
  // CUROPER and LASTOPER give an empty text instead of a number.
  ServeOperator(0);
  auto blank = MakeBlank(77);
  const tMacroResult first = Macro(*blank, "FIRSTOPER");
  EXPECT_EQ(first.text, "0");
  EXPECT_EQ(first.value->type, PT_VALUE_INTEGER);
  host_.Unserve(hmGetHostParam);
  for (const char* name : {"CUROPER", "LASTOPER"}) {
    const tMacroResult result = Macro(*blank, name);
    EXPECT_EQ(result.text, "") << name;
    EXPECT_EQ(result.value->type, PT_VALUE_TEXT);
  }
  ServeOperator(17);
  EXPECT_EQ(Macro(*blank, "CUROPER", "#%d").text, "#17");
}

TEST_F(MacroTest, HistoryPrintsADateLineWheneverTheDayChanges) {
  auto blank = MakeBlank();
  // The first two entries share a day and so one date line; the third, two seconds later, falls on
  // the next day and starts another. Each printed line ends with a break, the last included, and
  // an empty history prints nothing at all.
  blank->History().Add("Создан", EncodeDateTime(2024, 1, 31, 23, 59, 58));
  blank->History().Add("Присоединен вызов", EncodeDateTime(2024, 1, 31, 23, 59, 59));
  blank->History().Add("Архивирован", EncodeDateTime(2024, 2, 1, 0, 0, 1));
  const tMacroResult result = Macro(*blank, "HISTORY");
  const std::string expected = "31 января 2024\r\n"
                               "  23:59:58 Создан\r\n"
                               "  23:59:59 Присоединен вызов\r\n"
                               "01 февраля 2024\r\n"
                               "  00:00:01 Архивирован\r\n";
  EXPECT_EQ(result.text, expected);
  EXPECT_EQ(result.value->data, ToAnsi(expected));
  EXPECT_EQ(Macro(*MakeBlank(), "HISTORY").text, "");
}

} // namespace
} // namespace pt::test
