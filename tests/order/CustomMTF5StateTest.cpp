// The saved state of the order and PIN levels, through the external-card blank.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "order/DorvanMTF.h"
#include "order/OrderFixture.h"
#include "rtl/Codec.h"
#include "rtl/KeyValueText.h"
#include "support/LargeOrderState.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class OrderStateTest : public OrderTest {
protected:
  OrderStateTest() {
    host_.SetParam(PT_PARAM_OPERATOR, 21);
    host_.SetHostZone(14);
    host_.Host().ServeInt(hmGetOrderNo, 9, 4711);
    host_.Host().Serve(hmGetOrderTime, [](uint32_t, BlockView* block) {
      block->setF64(9, EncodeDateTime(2024, 1, 30, 8, 15, 0));
      return true;
    });
  }

  // A blank with a host handle and a key, reading no INI file.
  std::unique_ptr<tDorvanMTF> MakeBlank() {
    return std::make_unique<tDorvanMTF>(kHostHandle, 0, kKeyHigh, kKeyLow, std::string());
  }

  // Every field that has a key, set the way the blank's users set it.
  std::unique_ptr<tDorvanMTF> MakeFullBlank() {
    auto blank = MakeBlank();
    // Opening reads the directory's currencies and input zones; the authorised account
    // brings its allowed services. Later authorisations fail, so that the account panel's
    // values stay those of the saved state.
    host_.ServeCurrencies({{810, "РУБ"}});
    host_.ServeInputZones({{14, "ЦЕНТР"}});
    host_.ServeServiceList({{20, "Срочный", "!7"}, {21, "Уведомление", "@^"}, {1000, "Отметка1", "~"}});
    host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
    blank->AfterOpen(false);
    blank->UpdateAuthorization(false);
    host_.RefuseRequest(PT_REQ_TAR_AUTHORIZE, 2, 0);
    // The operator, the currency, the settlement's value and the account-panel values reach a
    // blank only through its saved state, the directory or the tariff.
    blank->LoadFromText("99.-10=21\r\n99.-5=810\r\n30=42\r\nF.Count=2\r\nF.0=Account_Status=АКТИВЕН\r\n"
                        "F.1=Account_Summ=12.50\r\n");

    blank->SetProcTime(EncodeDateTime(2024, 1, 31, 10, 0, 0));
    blank->SetExecTime(EncodeDateTime(2024, 1, 31, 10, 5, 0));
    blank->SetStatus(bsInService);
    blank->SetOrderDuration(600);
    blank->History().Add("Создан оператором 21", TestNow());
    blank->SetCategory(2);
    blank->SetDestPlace(" Москва ");
    blank->SetDestCode("495");
    blank->SetDestPhones("1234567,7654321");
    blank->SetDestName("Иванов И.И.");
    blank->SetDestAddress("ул. Ленина, 1");
    blank->SetLocPhones("3334455");
    blank->SetLocName("Петров П.П.");
    blank->SetServNotes("Отметка1");
    blank->SetServices("Срочный,Уведомление");
    blank->SetMessage("Первая строка\r\n\r\nТретья строка\r\n");
    blank->SetTalkANumber("3334455");
    blank->SetTalkBNumber("84951234567");
    blank->SetTalkStart(EncodeDateTime(2024, 1, 31, 9, 40, 0));
    blank->SetTalkEnd(EncodeDateTime(2024, 1, 31, 9, 45, 7));
    blank->SetTalkDuration(307);
    blank->SetTotalSum(125000);
    blank->SetASum(22500);
    blank->SetBSum(102500);
    // The PIN before the account is bound: a bound, authorised account keeps its PIN.
    blank->SetPIN(" 12345678 ");
    blank->SetPINExtra("доп");
    blank->SetAccountBound(true);
    return blank;
  }
};

TEST_F(OrderStateTest, FullBlankSavesEveryKeyInOrderAsWindows1251) {
  const std::string golden = ReadBytes(std::string(PT_TEST_DATA_DIR) + "/order/dorvan_full.txt");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(ToAnsi(MakeFullBlank()->SaveToText()), golden);
}

TEST_F(OrderStateTest, FullBlankLoadsBackToAnEqualBlank) {
  auto original = MakeFullBlank();
  const std::string text = original->SaveToText();
  auto loaded = MakeBlank();
  loaded->LoadFromText(text);

  EXPECT_EQ(loaded->SaveToText(), text);
  EXPECT_EQ(loaded->GetCategory(), 2);
  EXPECT_EQ(loaded->GetDestPlace(), "Москва");
  EXPECT_EQ(loaded->GetDestPhones(), original->GetDestPhones());
  EXPECT_EQ(loaded->GetDestAddress(), "ул. Ленина, 1");
  EXPECT_EQ(loaded->GetMessage(), "Первая строка\r\n\r\nТретья строка\r\n");
  EXPECT_DOUBLE_EQ(loaded->GetTalkStart(), original->GetTalkStart());
  EXPECT_DOUBLE_EQ(loaded->GetTalkEnd(), original->GetTalkEnd());
  EXPECT_EQ(loaded->GetTalkDuration(), 307);
  EXPECT_EQ(loaded->GetTotalSum(), 125000);
  EXPECT_EQ(loaded->GetASum(), 22500);
  EXPECT_EQ(loaded->GetBSum(), 102500);
  EXPECT_EQ(SavedValue(*loaded, "30"), "42");
  EXPECT_TRUE(loaded->GetAccountBound());
  EXPECT_EQ(loaded->GetAccountCurrency(), 810);
  EXPECT_EQ(SavedValue(*loaded, "61"), "Срочный");
  EXPECT_EQ(SavedValue(*loaded, "62"), "7");
  EXPECT_EQ(SavedValue(*loaded, "63"), "7");
  EXPECT_NE(text.find("F.1=Account_Summ=12.50"), std::string::npos)
      << "the account panel's values go round with the rest of the text";
  EXPECT_EQ(loaded->GetPIN(), "12345678");
  EXPECT_EQ(loaded->GetPINExtra(), "доп");
  EXPECT_EQ(loaded->History().Count(), 1);
}

TEST_F(OrderStateTest, OlderKeyNamesLoadIntoTheSameFields) {
  auto blank = MakeBlank();
  blank->LoadFromText("PriorService=Срочный\r\nPriorServValue=7\r\nServFlagsValue=3\r\n"
                      "ExecTime=20200101120000\r\n");
  EXPECT_EQ(SavedValue(*blank, "61"), "Срочный");
  EXPECT_EQ(SavedValue(*blank, "62"), "7");
  EXPECT_EQ(SavedValue(*blank, "63"), "3");
  EXPECT_DOUBLE_EQ(blank->GetExecTime(), EncodeDateTime(2020, 1, 1, 12, 0, 0));
}

TEST_F(OrderStateTest, CurrentKeyNamesWinOverOlderOnes) {
  auto blank = MakeBlank();
  blank->LoadFromText("PriorService=Старая\r\n61=Новая\r\nPriorServValue=7\r\n62=\r\n"
                      "63=5\r\nServFlagsValue=3\r\n");
  EXPECT_EQ(SavedValue(*blank, "61"), "Новая");
  EXPECT_EQ(SavedValue(*blank, "62"), "0");
  EXPECT_EQ(SavedValue(*blank, "63"), "5");
}

TEST_F(OrderStateTest, EmptyTextLoadsTheDefaults) {
  auto blank = MakeBlank();
  blank->SetCategory(4);
  blank->SetDestPlace("x");
  blank->SetASum(5);
  blank->SetPIN("1");
  blank->LoadFromText("");
  EXPECT_EQ(blank->GetCategory(), 0);
  EXPECT_EQ(blank->GetDestPlace(), "");
  EXPECT_EQ(blank->GetASum(), 0);
  EXPECT_EQ(blank->GetAccountCurrency(), -1);
  EXPECT_EQ(blank->GetPIN(), "");
  EXPECT_EQ(blank->GetMessage(), "");
  EXPECT_EQ(blank->SaveToText().find("F.Count"), std::string::npos) << "no account panel values";
}

TEST_F(OrderStateTest, SumsAndTalkValuesAreWrittenOnlyWhenSet) {
  auto blank = MakeBlank();
  const std::string text = blank->SaveToText();
  for (const char* key : {"\r\n20=", "\r\n21=", "\r\n22=", "\r\n23=", "\r\n24=", "\r\n25=", "\r\n17.Count=",
                          "\r\nF.Count=", "\r\n61=", "\r\n99.1=", "\r\n99.2="})
    EXPECT_EQ(text.find(key), std::string::npos) << key;
  for (const char* key : {"\r\n4=-1\r\n", "\r\n26=14\r\n", "\r\n30=0\r\n", "\r\n99.0=0\r\n",
                          "\r\n99.-5=-1\r\n", "\r\n62=0\r\n", "\r\n63=0\r\n"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
}

TEST_F(OrderStateTest, MoneyReadsWithBlanksAndFewerDecimals) {
  auto blank = MakeBlank();
  blank->LoadFromText("23= 12.5\r\n24=0.00005\r\n25=abc\r\n");
  EXPECT_EQ(blank->GetTotalSum(), 125000);
  EXPECT_EQ(blank->GetASum(), 0); // halves go to even
  EXPECT_EQ(blank->GetBSum(), 0);
}

TEST_F(OrderStateTest, MessageWithAnEmptyMiddleLineKeepsItsCount) {
  auto blank = MakeBlank();
  blank->SetMessage("a\r\n\r\nc");
  const std::string text = blank->SaveToText();
  EXPECT_NE(text.find("17.Count=3\r\n17.0=a\r\n17.2=c\r\n"), std::string::npos);
  auto loaded = MakeBlank();
  loaded->LoadFromText(text);
  EXPECT_EQ(loaded->GetMessage(), "a\r\n\r\nc\r\n");
  blank->SetMessage("  \r\n ");
  EXPECT_EQ(blank->SaveToText().find("17.Count"), std::string::npos);
}

TEST_F(OrderStateTest, AccountTextLinesLoadIntoTheInfoText) {
  auto blank = MakeBlank();
  blank->LoadFromText("99.-7.Count=2\r\n99.-7.0=Счет\r\n99.-7.1=закрыт\r\n");
  EXPECT_EQ(blank->tRMTBlank::GetInfoText(), "Счет\r\nзакрыт\r\n");
  EXPECT_EQ(blank->SaveToText().find("99.-7"), std::string::npos);
}

// The kind code is the category shifted by 16 plus the top service's priority, both read
// from the saved state; at the extremes it wraps at 32 bits as stored codes always did
// (the sanitizer build would stop on a signed overflow).
TEST_F(OrderStateTest, KindCodeWrapsAt32BitsAtTheExtremes) {
  struct Case {
    const char* state;
    int32_t kind;
  };
  const Case cases[] = {
      {"4=1\r\n62=2147483647\r\n", -2147418113},                // 0x10000 + 0x7FFFFFFF
      {"4=0\r\n62=2147483647\r\n", 2147483647},                 // no category
      {"4=32767\r\n62=65535\r\n", 2147483647},                  // 0x7FFF0000 + 0xFFFF
      {"4=32768\r\n62=0\r\n", -2147483647 - 1},                 // the category alone reaches bit 31
      {"4=65536\r\n62=-2147483648\r\n", -2147483647 - 1},       // the category part wraps to 0
      {"4=2147483647\r\n62=2147483647\r\n", 2147418111},        // 0xFFFF0000 + 0x7FFFFFFF
      {"4=-2147483648\r\n62=-2147483648\r\n", -2147483647 - 1}, // a negative category counts as none
      {"4=1\r\n62=-1\r\n", 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    auto blank = MakeBlank();
    blank->LoadFromText(c.state);
    EXPECT_EQ(blank->GetKindCode(), c.kind);
    EXPECT_EQ(KeyValueText::Parse(blank->SaveToText()).Get("0"), std::to_string(c.kind));
    Block property(PT_MIN_pmGetProperty + 4);
    property.view().setI32(9, PT_PROP_KIND_CODE);
    property.view().setI32(13, 4);
    property.view().setI32(17, PT_MIN_pmGetProperty);
    EXPECT_TRUE(blank->GetProperty(property.view()).ok);
    EXPECT_EQ(property.view().i32(PT_MIN_pmGetProperty), c.kind);
  }
}

// A busy order (about 11 KB: 210 history entries, notes, every field) saves, loads and saves
// again to the same bytes.
TEST_F(OrderStateTest, ALargeStateRoundTripsByteForByte) {
  auto first = MakeBlank();
  first->LoadFromText(LargeOrderStateText());
  const std::string saved = first->SaveToText();
  EXPECT_GT(ToAnsi(saved).size(), 10000u);
  EXPECT_EQ(first->History().Count(), 210);
  auto second = MakeBlank();
  second->LoadFromText(saved);
  EXPECT_EQ(second->SaveToText(), saved);
}

// The host's Windows-1251 bytes, as pmSaveState hands them out: sized first, then copied.
std::string SavedBytes(tRMTBlank& blank) {
  const int32_t size = blank.SaveToBuffer({}).size;
  std::string bytes(static_cast<size_t>(size), '\0');
  EXPECT_TRUE(blank.SaveToBuffer(std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size())).ok);
  return bytes;
}

tBlankResult LoadBytes(tRMTBlank& blank, const std::string& bytes) {
  return blank.LoadFromBuffer(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// The same through the host's Windows-1251 bytes, the way pmSaveState and pmCreateBlank
// carry the state, and the same bytes as the text gives.
TEST_F(OrderStateTest, ALargeStateRoundTripsByteForByteThroughTheHostsBytes) {
  auto first = MakeBlank();
  ASSERT_TRUE(LoadBytes(*first, ToAnsi(LargeOrderStateText())).ok);
  const std::string saved = SavedBytes(*first);
  EXPECT_EQ(saved, ToAnsi(first->SaveToText()));
  EXPECT_EQ(saved, ToAnsi(LargeOrderStateText()));
  auto second = MakeBlank();
  ASSERT_TRUE(LoadBytes(*second, saved).ok);
  EXPECT_EQ(second->History().Count(), 210);
  EXPECT_EQ(SavedBytes(*second), saved);
}

} // namespace
} // namespace pt::test
