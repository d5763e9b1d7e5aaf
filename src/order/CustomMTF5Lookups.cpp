// The directory look-ups of the called party's fields, as the order form offers them.
#include "frame/DirectoryLookups.h"
#include "order/CustomMTF5.h"
#include "rtl/Codec.h"

namespace pt {

std::vector<tSettlementMatch> tCustomMTF5::FindSettlementsByName(std::string_view place) {
  lookupPending_ = true;
  tStringList entries;
  std::vector<tSettlementMatch> matches;
  if (LookupSettlementsByName(GetBaseIndex(), place, entries) != 0)
    return matches;
  for (int i = 0; i < entries.Count(); ++i)
    matches.push_back(SettlementMatchOf(entries[i]));
  return matches;
}

std::optional<std::string> tCustomMTF5::FindSettlementByCode(std::string_view code) {
  lookupPending_ = true;
  tSettlementInfo settlement;
  // An unknown code comes back as a row without names.
  const bool found = LookupSettlementByCode(GetBaseIndex(), code, settlement) == 0 &&
                     settlement.names.Count() > 0 && !Trim(settlement.names[0]).empty();
  if (!found) {
    ClearServicePhones();
    return std::nullopt;
  }
  lookupPending_ = false;
  TakeSettlement(settlement);
  return Trim(settlement.names[0]);
}

void tCustomMTF5::ClearServicePhones() { servicePhones_ = {}; }

std::vector<tSubscriberMatch> tCustomMTF5::FindSubscribersByName(std::string_view name) {
  tStringList entries;
  std::vector<tSubscriberMatch> matches;
  if (LookupSubscribersByName(GetBaseIndex(), name, entries) != 0)
    return matches;
  for (int i = 0; i < entries.Count(); ++i)
    matches.push_back(SubscriberMatchOf(entries[i]));
  return matches;
}

} // namespace pt
