/*
 * Tests the account text that tAccountInfoPanel builds from a template. Build has the source fill
 * a packed account record, asks it for the value of each macro, and collects the values by name;
 * FakeBlank is that source and passes each macro question back to its own panel. The panel
 * remembers the last record read, so MacroValue depends on the Build before it. Replay fills a
 * template from collected values without an account, and TextToShow picks between stored, built
 * and replayed text.
 */
#include "order/AccountInfoPanel.h"

#include "frame/Block.h"
#include "order/AccountInfoRecord.h"
#include "rtl/ConvertError.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "support/TestLog.h"

#include <pt/plugin_api.h>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>

namespace pt {
namespace {

// A blank with a readable account: 12.50 in currency 810, debit, actively authorised, whose
// currency list names 810 "РУБ" and 978 "EUR"; the last service was an order call paid in 978.
class FakeBlank : public tAccountInfoSource {
public:
  bool readable = true;
  int32_t authState = 2;
  // Money is counted in ten-thousandths: 125000 is shown as 12.50.
  int64_t balance = 125000;
  TDateTime lastServiceTime = EncodeDateTime(2024, 1, 31, 9, 30, 0);
  std::map<int32_t, std::string> currencies{{810, "РУБ"}, {978, "EUR"}};
  // Stays -1 until the panel calls SetAccountCurrency, so a test can tell that it never did.
  int32_t accountCurrency = -1;
  std::string accountCurrencyName;
  std::optional<int32_t> capacityAsked;
  tAccountInfoPanel panel;

  bool ReadAccountRecord(std::span<uint8_t> bytes) override {
    BlockView record(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The caller puts the size of its buffer into the first field. It is kept so that a test can
    // compare it with the record size.
    capacityAsked = record.i32(0);
    // Leaves before any field is written, as a failed read would.
    if (!readable)
      return false;
    record.setI64(52, balance);
    record.setI32(60, 810);
    record.setI32(64, 0);
    record.setU8(68, 1);
    // The record is packed: this field starts at 73, off any four-byte boundary, so values go in
    // by byte offset and not through a struct.
    record.setI32(73, 12);
    record.setF64(77, lastServiceTime);
    // 2.3456 in money units, which the default format rounds to 2.35.
    record.setI64(85, 23456);
    record.setI32(93, 978);
    return true;
  }
  int32_t GetAuthState() override { return authState; }
  int32_t GetAccountCurrency() override { return accountCurrency; }
  std::string GetAccountCurrencyName() override { return accountCurrencyName; }
  std::string CurrencyName(int32_t code) override {
    const auto found = currencies.find(code);
    return found == currencies.end() ? std::string() : found->second;
  }
  void SetAccountCurrency(int32_t code, std::string name) override {
    accountCurrency = code;
    accountCurrencyName = std::move(name);
  }
  std::string GetInfoMacroValue(std::string_view name, std::string_view format) override {
    // The blank passes itself as the source, so the panel can ask for its current authorisation
    // state.
    return panel.MacroValue(*this, name, format);
  }
};

class AccountInfoPanelTest : public testing::Test {
protected:
  std::string Build(std::string_view infoTemplate) { return blank.panel.Build(blank, infoTemplate, values); }

  // One day after the last service on 31 January, which is recent enough for its payment to be
  // shown.
  ScopedFakeClock clock{EncodeDateTime(2024, 2, 1, 12, 0, 0)};
  FakeBlank blank;
  tStringList values;
};

TEST_F(AccountInfoPanelTest, FillsTheTemplateAndKeepsEachMacroValue) {
  const std::string text = Build("<b>%Account_Status</b> %Account_Type[]: %Account_Summ(%Account_Currency) "
                                 "%LastServ_Time[DD.MM.YY] по %LastServ_Type, %LastServ_Pay %LastServ_Curr");
  EXPECT_EQ(text, "<b>АКТИВЕН</b> ДЕБЕТ: 12.50(РУБ) 31.01.24 по заказу, 2.35 EUR");
  EXPECT_EQ(blank.capacityAsked, PT_RECSIZE_TAR_ACCOUNT);
  EXPECT_EQ(blank.accountCurrency, 810);
  EXPECT_EQ(blank.accountCurrencyName, "РУБ");
  // The list holds the values as formatted, in template order, so the date is saved as 31.01.24.
  EXPECT_EQ(values.Text(), "Account_Status=АКТИВЕН\r\nAccount_Type=ДЕБЕТ\r\nAccount_Summ=12.50\r\n"
                           "Account_Currency=РУБ\r\nLastServ_Time=31.01.24\r\nLastServ_Type=заказу\r\n"
                           "LastServ_Pay=2.35\r\nLastServ_Curr=EUR\r\n");
}

// The balance is shown as a number of currency units: at the money's limits too (UBSan sees
// any overflow on the way).
TEST_F(AccountInfoPanelTest, ABalanceAtTheMoneyLimitsIsShown) {
  blank.balance = std::numeric_limits<int64_t>::max();
  // The largest value is 922337203685477.5807 units, which rounds up to end in 478.
  EXPECT_EQ(Build("%Account_Summ[0]"), "922337203685478");
  blank.balance = std::numeric_limits<int64_t>::min();
  // The smallest int64_t has no positive counterpart, so formatting must not simply negate it.
  EXPECT_EQ(Build("%Account_Summ[0]"), "-922337203685478");
}

TEST_F(AccountInfoPanelTest, ALonePercentSignDisappears) {
  blank.balance = 125000;
  // The "%" before the space is a macro with an empty name and an empty value. The space itself
  // stays, which gives "100", a space and "12.500".
  EXPECT_EQ(Build("100% %Account_Summ[0.000]"), "100 12.500");
}

TEST_F(AccountInfoPanelTest, EmptyBracketsMeanTheDefaultFormat) {
  EXPECT_EQ(Build("%Account_Status|%Account_Status[]|%Account_Summ[]|%LastServ_Type[]"),
            "АКТИВЕН|АКТИВЕН|12.50|заказу");
}

TEST_F(AccountInfoPanelTest, AnUnlistedCurrencyHasAnEmptyName) {
  // Preset to show that an unknown currency overwrites the old name with an empty one instead of
  // keeping it.
  blank.accountCurrencyName = "old name";
  blank.currencies.clear();
  EXPECT_EQ(Build("(%Account_Currency)(%LastServ_Curr)"), "()()");
  EXPECT_EQ(blank.accountCurrencyName, "");
}

TEST_F(AccountInfoPanelTest, AnUnreadableAccountGivesAnEmptyTextAndNoValues) {
  // A leftover from an earlier build; the list has to be emptied even when the account cannot be
  // read.
  values.Add("Account_Summ=1.00");
  blank.readable = false;
  EXPECT_EQ(Build("Account: %Account_Summ"), "");
  EXPECT_TRUE(values.IsEmpty());
  EXPECT_EQ(blank.accountCurrency, -1);
}

TEST_F(AccountInfoPanelTest, AFailingMacroGivesAnEmptyValueAndTheRestIsBuilt) {
  const test::TestLog log;
  // The macro's bracket ends at the first "]", so its format is "%d". The outer brackets are plain
  // text and remain around the empty value.
  EXPECT_EQ(Build("[%Account_Status[%d]] %Account_Summ"), "[] 12.50");
  EXPECT_EQ(values.Values("Account_Summ"), "12.50");
  // The failed macro is left out of the list altogether, not saved with an empty value.
  EXPECT_EQ(values.IndexOfName("Account_Status"), -1);
  EXPECT_NE(log.Text().find("GetInfoMacroValue Account_Status -> FAIL Message:Format '%d' invalid"),
            std::string::npos)
      << log.Text();
}

TEST_F(AccountInfoPanelTest, MacroValuesFollowTheLastAccountRead) {
  // Even an empty template makes the panel read the account.
  Build("");
  blank.balance = 990000;
  // Still 12.50: the changed balance is not seen until the next Build reads the record. Macro
  // names match regardless of case.
  EXPECT_EQ(blank.panel.MacroValue(blank, "ACCOUNT_SUMM", ""), "12.50");
  Build("");
  EXPECT_EQ(blank.panel.MacroValue(blank, "ACCOUNT_SUMM", ""), "99.00");
  blank.authState = 1;
  // Unlike the balance, the authorisation state is asked of the blank each time, so no new Build
  // is needed.
  EXPECT_EQ(blank.panel.MacroValue(blank, "Account_Status", ""), "ПРОСМОТР");
  // The clock decides whether the last service is still recent.
  clock.Set(blank.lastServiceTime + 3650);
  // A TDateTime counts days, so the clock now stands about ten years after the service.
  EXPECT_EQ(blank.panel.MacroValue(blank, "LastServ_Pay", ""), "---");
}

TEST_F(AccountInfoPanelTest, ReplayFillsTheTemplateFromSavedValues) {
  const std::string infoTemplate = "<b>%Account_Status</b> %Account_Summ[0.000] %LastServ_Pay 5%";
  const std::string built = Build(infoTemplate);
  // Formats are not applied again: the saved value stands as it was built.
  EXPECT_EQ(tAccountInfoPanel::Replay(infoTemplate, values), built);

  tStringList saved;
  saved.Add("ACCOUNT_STATUS=ПРОСМОТР");
  // Macros without a saved value become empty while the blanks around them stay, hence three
  // spaces before the 5. The closing "%" vanishes as in Build.
  EXPECT_EQ(tAccountInfoPanel::Replay(infoTemplate, saved), "<b>ПРОСМОТР</b>   5");
}

TEST(AccountInfoPanelText, ChoosesTheTextToShow) {
  tStringList values;
  values.Add("Account_Summ=7.00");
  const std::string infoTemplate = "Sum %Account_Summ";
  struct Case {
    bool hasHostHandle;
    const char* stored;
    const char* built;
    const char* expected;
  };
  // With a host handle the stored text is shown even when it is empty. Without one the built text
  // counts, and an empty built text falls back to replaying the saved values into the template.
  for (const Case& c : {Case{true, "stored", "built", "stored"}, Case{true, "", "built", ""},
                        Case{false, "stored", "built", "built"}, Case{false, "stored", "", "Sum 7.00"}})
    EXPECT_EQ(tAccountInfoPanel::TextToShow(c.hasHostHandle, c.stored, c.built, infoTemplate, values),
              c.expected)
        << c.hasHostHandle << " " << c.stored << " " << c.built;
}

} // namespace
} // namespace pt
