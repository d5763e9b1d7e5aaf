#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rtl/StringList.h"

namespace pt {

// The account that pays for an order as the order blank keeps it: whether it is bound to the
// order, its currency, and the input zone the caller's numbers are read in, the last two with
// the directory's names. The directory's name lists exist only on a blank with a database key;
// while a list is missing or empty, the name kept from before (the saved state's) stands.
class tOrderAccount {
public:
  explicit tOrderAccount(bool withNameLists);

  bool IsBound() const { return bound_; }
  void SetBound(bool value) { bound_ = value; }

  int32_t Currency() const { return currency_; }
  // The directory's name of the account's currency (empty when the directory does not know it).
  const std::string& CurrencyName();
  // The directory's name of any currency; empty when unknown.
  std::string NameOfCurrency(int32_t code) const;
  void SetCurrency(int32_t code, std::string name);

  int32_t InputZone() const { return inputZone_; }
  void SetInputZone(int32_t zone) { inputZone_ = zone; }
  // The directory's name of the input zone, like the currency's.
  const std::string& InputZoneName();
  void SetInputZoneName(std::string name) { inputZoneName_ = std::move(name); }

  // The lists the directory look-ups fill; null without a database key.
  tStringList* CurrencyList() const { return currencyList_ ? &*currencyList_ : nullptr; }
  tStringList* InputZoneList() const { return inputZoneList_ ? &*inputZoneList_ : nullptr; }

private:
  static std::string CodeName(const tStringList* list, int32_t code, const std::string& kept);

  bool bound_ = false;
  int32_t currency_ = -1;
  std::string currencyName_;
  int32_t inputZone_ = -1;
  std::string inputZoneName_;
  // Inside the account rather than allocated apart: fewer pieces for a blank to free. The
  // accessors hand them out from a const account, as the directory look-ups fill them.
  mutable std::optional<tStringList> currencyList_;
  mutable std::optional<tStringList> inputZoneList_;
};

} // namespace pt
