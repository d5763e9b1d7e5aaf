#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "blank/SavedState.h"
#include "order/AccountInfoPanel.h"
#include "order/OrderAccount.h"
#include "order/ServiceSelection.h"
#include "order/SettlementLookup.h"
#include "order/TariffSide.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "tariff/BlankTarSession.h"
#include "tariff/TariffQueryCache.h"

namespace pt {

// What a long-distance order blank keeps: the parties, the talk and its sums, the tariff
// session and the tariff side of each call, the services chosen, the settlement, the account
// and its panel. Only tCustomMTF5 reaches it (privately): its header lists what the blank
// does, this one what it holds.
struct tOrderBlankData {
  // The lists of the account, the services and the tariff answers exist only on a blank with
  // a database key; a view blank has none.
  explicit tOrderBlankData(bool withDatabaseKey);

  int32_t category_ = -1;
  std::string destPlace_;
  std::string destCode_;
  std::string destPhones_;
  std::string destName_;
  std::string destAddress_;
  std::string locPhones_;
  std::string locName_;
  std::string message_;
  // The notes' saved lines, kept from one save to the next while the notes stay the same.
  tCountedLinesMemo messageLines_{"17."};
  std::string talkANumber_;
  std::string talkBNumber_;
  TDateTime talkStart_ = 0;
  TDateTime talkEnd_ = 0;
  int32_t talkDuration_ = 0;
  int64_t totalSum_ = 0;
  bool autoDialA_ = false;
  bool autoDialB_ = false;
  tSettlementLookup settlement_;
  std::unique_ptr<tBlankTarSession> tarSession_;
  tServiceSelection selection_;
  tStringList numberCache_;
  std::optional<tTariffQueryCache> tariffCache_;
  tTariffSide aSide_;
  tTariffSide bSide_;
  TDateTime connectTime_ = 0;
  tOrderAccount account_;
  std::string newDestPhones_;
  std::string newLocPhones_;
  // The last account-panel text built.
  std::string builtInfoText_;
  int32_t tarServiceType_ = 12;
  TDateTime chargeStart_ = 0;
  std::string infoTemplate_;
  // The account's macro values as the saved state keeps them ("F.").
  tCountedItems infoValues_;
  tAccountInfoPanel infoPanel_;
};

} // namespace pt
