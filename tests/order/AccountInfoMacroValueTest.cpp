/*
 * Checks the text that InfoMacroValue gives for one macro name, format and set of account facts.
 * Two tables of cases run through the same parameterised test: each starts from ActiveAccount(),
 * applies its own change and compares the result. Separate tests cover the dashes shown without a
 * recent service and the exception for a format that does not fit. The facts include the current
 * time, so no clock is involved.
 */
#include "order/AccountInfoMacroValue.h"

#include "rtl/ConvertError.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace pt {
namespace {

// An active debit account of 12.50 РУБ whose last service, an automatic call on
// 31.01.2024 at 09:30 paid 2.3456 EUR, was the day before now.
tAccountInfoFacts ActiveAccount() {
  tAccountInfoFacts facts;
  // Money is held in ten-thousandths: 125000 is 12.50, and the price 23456 below is 2.3456, shown
  // as 2.35 by default.
  facts.record.balance = 125000;
  facts.record.currency = 810;
  facts.record.type = 0;
  facts.record.hasLastService = true;
  facts.record.lastServiceType = 11;
  facts.record.lastServiceTime = EncodeDateTime(2024, 1, 31, 9, 30, 0);
  facts.record.lastServicePrice = 23456;
  facts.record.lastServiceCurrency = 978;
  facts.authState = 2;
  facts.accountCurrency = 810;
  facts.accountCurrencyName = "РУБ";
  facts.lastServiceCurrencyName = "EUR";
  facts.now = EncodeDateTime(2024, 2, 1, 12, 0, 0);
  return facts;
}

// One row of a table. The change works on a fresh copy of the facts, so rows cannot influence one
// another.
struct ValueCase {
  const char* name;
  const char* format;
  std::function<void(tAccountInfoFacts&)> change; // applied to ActiveAccount()
  const char* expected;
};

// GoogleTest finds this overload by argument type and uses it to print a parameter; otherwise it
// would dump the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* out) {
  *out << c.name << "[" << c.format << "] -> " << c.expected;
}

// For rows that need no change. The test calls c.change unconditionally, and calling an empty
// std::function would throw.
void Same(tAccountInfoFacts&) {}

class InfoMacroValueTable : public testing::TestWithParam<ValueCase> {};

TEST_P(InfoMacroValueTable, GivesTheValue) {
  const ValueCase& c = GetParam();
  tAccountInfoFacts facts = ActiveAccount();
  c.change(facts);
  EXPECT_EQ(InfoMacroValue(c.name, c.format, facts), c.expected) << c.name << "[" << c.format << "]";
}

INSTANTIATE_TEST_SUITE_P(
    AccountMacros, InfoMacroValueTable,
    testing::Values(
        ValueCase{"ACCOUNT_STATUS", "", Same, "АКТИВЕН"}, ValueCase{"Account_Status", "", Same, "АКТИВЕН"},
        ValueCase{"account_status", "[%s]", Same, "[АКТИВЕН]"},
        ValueCase{"Account_Status", "", [](auto& f) { f.authState = 1; }, "ПРОСМОТР"},
        ValueCase{"Account_Status", "", [](auto& f) { f.authState = 0; }, ""},
        ValueCase{"Account_Type", "", Same, "ДЕБЕТ"},
        ValueCase{"Account_Type", "", [](auto& f) { f.record.type = 1; }, "КРЕДИТ"},
        ValueCase{"Account_Type", "", [](auto& f) { f.record.type = 2; }, "БЕЗЛИМИТ"},
        ValueCase{"Account_Type", "<%s>", [](auto& f) { f.record.type = 1; }, "<КРЕДИТ>"},
        // An unknown type ignores the format.
        ValueCase{"Account_Type", "<%s>", [](auto& f) { f.record.type = 7; },
                  "??"
                  "?( 7)"},
        ValueCase{"Account_Type", "", [](auto& f) { f.record.type = -1; },
                  "??"
                  "?(-1)"},
        ValueCase{"Account_Summ", "", Same, "12.50"}, ValueCase{"Account_Summ", "0.000", Same, "12.500"},
        ValueCase{"Account_Summ", "", [](auto& f) { f.record.balance = -1234567; }, "-123.46"},
        ValueCase{"Account_Currency", "", Same, "РУБ"},
        ValueCase{"Account_Currency", "%s/%d", Same, "РУБ/810"},
        ValueCase{"Account_Currency", "%1:d", Same, "810"},
        // A currency name is text in the panel, the format is markup.
        ValueCase{"Account_Currency", "<i>%s</i>", [](auto& f) { f.accountCurrencyName = "<b>R&D \"x'"; },
                  "<i>&lt;b&gt;R&amp;D &quot;x&#39;</i>"},
        ValueCase{"LastServ_Curr", "", [](auto& f) { f.lastServiceCurrencyName = "<script>"; },
                  "&lt;script&gt;"},
        ValueCase{"Unknown", "%s", Same, ""}, ValueCase{"", "", Same, ""}));

// For LastServ_Type, "%0:s" gives the basic form of the word, the default format gives an
// inflected one, and "%2:d" gives the type number. The age limit is exclusive: a service one
// second (1/86400 of a day) younger than 3650 days is still shown, one of exactly 3650 days is
// not.
INSTANTIATE_TEST_SUITE_P(
    LastServiceMacros, InfoMacroValueTable,
    testing::Values(
        ValueCase{"LastServ_Time", "", Same, "31.01.2024 в 09:30"},
        ValueCase{"LastServ_Time", "DD.MM.YY в HH:NN", Same, "31.01.24 в 09:30"},
        ValueCase{"LastServ_Type", "", Same, "автоматике"},
        ValueCase{"LastServ_Type", "%0:s", Same, "автоматика"},
        ValueCase{"LastServ_Type", "%2:d", Same, "11"},
        ValueCase{"LastServ_Type", "", [](auto& f) { f.record.lastServiceType = 12; }, "заказу"},
        ValueCase{"LastServ_Type", "%0:s", [](auto& f) { f.record.lastServiceType = 12; }, "заказа"},
        ValueCase{"LastServ_Type", "%0:s", [](auto& f) { f.record.lastServiceType = 5; }, "тип услуги №5"},
        ValueCase{"LastServ_Pay", "", Same, "2.35"}, ValueCase{"LastServ_Pay", "0.0000", Same, "2.3456"},
        ValueCase{"LastServ_Curr", "", Same, "EUR"}, ValueCase{"LastServ_Curr", "%s (%d)", Same, "EUR (978)"},
        // Ten years back is the limit: 3650 days before now is already too old.
        ValueCase{"LastServ_Pay", "", [](auto& f) { f.record.lastServiceTime = f.now - 3650 + 1.0 / 86400; },
                  "2.35"},
        ValueCase{"LastServ_Pay", "", [](auto& f) { f.record.lastServiceTime = f.now - 3650; }, "---"}));

TEST(InfoMacroValue, LastServiceMacrosShowDashesWithoutARecentService) {
  // Three separate reasons for having no service to show: the flag is off, the time is zero, or
  // the service is older than 3650 days. Each is applied alone to otherwise good facts.
  const std::function<void(tAccountInfoFacts&)> withoutService[] = {
      [](auto& f) { f.record.hasLastService = false; },
      // The record's zero time: 30.12.1899.
      [](auto& f) { f.record.lastServiceTime = 0; },
      [](auto& f) { f.record.lastServiceTime = f.now - 4000; },
  };
  for (const auto& change : withoutService) {
    tAccountInfoFacts facts = ActiveAccount();
    change(facts);
    for (const char* name : {"LastServ_Time", "LastServ_Type", "LastServ_Pay", "LastServ_Curr"})
      EXPECT_EQ(InfoMacroValue(name, "", facts), "---") << name;
    // The balance does not depend on the last service and must stay visible.
    EXPECT_EQ(InfoMacroValue("Account_Summ", "", facts), "12.50");
  }
}

TEST(InfoMacroValue, AFormatThatDoesNotFitItsArgumentsThrows) {
  // The status is passed as text, which "%d" cannot take; "%5:s" below asks for an argument that
  // does not exist. The exception leaves InfoMacroValue, and the panel turns it into an empty
  // value when it builds a template.
  EXPECT_THROW(InfoMacroValue("Account_Status", "%d", ActiveAccount()), ConvertError);
  EXPECT_THROW(InfoMacroValue("Account_Currency", "%5:s", ActiveAccount()), ConvertError);
}

} // namespace
} // namespace pt
