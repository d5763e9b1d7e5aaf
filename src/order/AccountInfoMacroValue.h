#pragma once

// The value of each account-panel macro.

#include <cstdint>
#include <string>
#include <string_view>

#include "order/AccountInfoRecord.h"
#include "rtl/DateTime.h"

namespace pt {

// What the macros show: the account record and what the blank knows about it.
struct tAccountInfoFacts {
  tAccountInfoRecord record;
  int32_t authState = 0; // 0 not authorised, 1 view only, 2 active
  int32_t accountCurrency = -1;
  std::string accountCurrencyName;
  std::string lastServiceCurrencyName; // the blank's name of record.lastServiceCurrency
  TDateTime now = 0;
};

// The value of the macro `name` (letter case ignored) with its format (empty: the macro's
// default). ACCOUNT_STATUS, ACCOUNT_TYPE, ACCOUNT_SUMM, ACCOUNT_CURRENCY, LASTSERV_TIME,
// LASTSERV_TYPE, LASTSERV_PAY and LASTSERV_CURR; any other name gives an empty text. The
// LASTSERV macros give "---" without a last service or with one ten years old or more.
// Values are HTML: the currency names are escaped, the format is taken as markup.
// A format that does not fit its arguments throws ConvertError.
std::string InfoMacroValue(std::string_view name, std::string_view format, const tAccountInfoFacts& facts);

} // namespace pt
