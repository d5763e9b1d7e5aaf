// The paying account's own state: binding, and the directory's names of its currency and
// input zone with the names kept from the saved state.
#include "order/OrderAccount.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

TEST(OrderAccount, StartsUnboundWithoutCurrencyOrZone) {
  tOrderAccount account(true);
  EXPECT_FALSE(account.IsBound());
  EXPECT_EQ(account.Currency(), -1);
  EXPECT_EQ(account.CurrencyName(), "");
  EXPECT_EQ(account.InputZone(), -1);
  EXPECT_EQ(account.InputZoneName(), "");
  account.SetBound(true);
  EXPECT_TRUE(account.IsBound());
}

// A hit replaces the kept name, a miss in a filled list gives an empty name, and an empty or
// absent list leaves the kept name. So 810 gives "РУБ", 978 gives "", and 810 with nothing listed
// gives "kept".
TEST(OrderAccount, NamesComeFromTheDirectoryElseTheKeptNameStands) {
  struct Case {
    const char* name;
    bool withLists;
    bool listFilled;
    int32_t code;
    const char* expected;
  };
  const Case cases[] = {
      {"known code", true, true, 810, "РУБ"},
      {"code the directory lacks", true, true, 978, ""},
      {"empty list", true, false, 810, "kept"},
      {"view blank without lists", false, false, 810, "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tOrderAccount account(c.withLists);
    EXPECT_EQ(account.CurrencyList() != nullptr, c.withLists);
    EXPECT_EQ(account.InputZoneList() != nullptr, c.withLists);
    if (c.listFilled) {
      account.CurrencyList()->AddObject("USD", 840);
      account.CurrencyList()->AddObject("РУБ", 810);
      account.InputZoneList()->AddObject("РУБ", 810);
    }
    account.SetCurrency(c.code, "kept");
    // The zone takes its code and kept name in two calls, the currency in one; both must resolve
    // alike.
    account.SetInputZone(c.code);
    account.SetInputZoneName("kept");
    EXPECT_EQ(account.CurrencyName(), c.expected);
    EXPECT_EQ(account.InputZoneName(), c.expected);
    // 840 is not the code that was set, so the kept name must not show up here: without a filled
    // list the answer is empty.
    EXPECT_EQ(account.NameOfCurrency(840), c.listFilled ? "USD" : "");
  }
}

TEST(OrderAccount, ANameOnceLookedUpIsKeptWhenTheListEmpties) {
  tOrderAccount account(true);
  account.CurrencyList()->AddObject("РУБ", 810);
  // The kept name starts empty, so "РУБ" after the Clear can only come from the earlier lookup.
  account.SetCurrency(810, "");
  EXPECT_EQ(account.CurrencyName(), "РУБ");
  account.CurrencyList()->Clear();
  EXPECT_EQ(account.CurrencyName(), "РУБ");
}

} // namespace
} // namespace pt
