/*
 * Resolves currency and input zone codes to names through the optional directory lists, storing
 * each resolved name as the next fallback.
 */
#include "order/OrderAccount.h"

namespace pt {

tOrderAccount::tOrderAccount(bool withNameLists) {
  if (withNameLists) {
    currencyList_.emplace();
    inputZoneList_.emplace();
  }
}

// A filled list has the last word: a code it lacks gives an empty name, and the two caching
// getters then overwrite the kept name with it.
std::string tOrderAccount::CodeName(const tStringList* list, int32_t code, const std::string& kept) {
  if (list == nullptr || list->IsEmpty())
    return kept;
  const int index = list->IndexOfObject(code);
  return index < 0 ? std::string() : (*list)[index];
}

const std::string& tOrderAccount::CurrencyName() {
  currencyName_ = CodeName(CurrencyList(), currency_, currencyName_);
  return currencyName_;
}

std::string tOrderAccount::NameOfCurrency(int32_t code) const { return CodeName(CurrencyList(), code, {}); }

void tOrderAccount::SetCurrency(int32_t code, std::string name) {
  currency_ = code;
  currencyName_ = std::move(name);
}

const std::string& tOrderAccount::InputZoneName() {
  inputZoneName_ = CodeName(InputZoneList(), inputZone_, inputZoneName_);
  return inputZoneName_;
}

} // namespace pt
