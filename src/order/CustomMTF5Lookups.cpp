// The directory look-ups of the called party's fields, as the order form offers them.
#include "frame/DirectoryLookups.h"
#include "order/CustomMTF5.h"
#include "rtl/Codec.h"

namespace pt {

namespace {

// The entries a look-up listed, each read as a match; none when the look-up failed.
template <class TMatch>
std::vector<TMatch> MatchesOf(int32_t result, const tStringList& entries, TMatch (*read)(std::string_view)) {
  std::vector<TMatch> matches;
  for (int i = 0; result == 0 && i < entries.Count(); ++i)
    matches.push_back(read(entries[i]));
  return matches;
}

} // namespace

std::vector<tSettlementMatch> tCustomMTF5::FindSettlementsByName(std::string_view place) {
  lookupPending_ = true;
  tStringList entries;
  return MatchesOf(LookupSettlementsByName(GetBaseIndex(), place, entries), entries, &SettlementMatchOf);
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
  return MatchesOf(LookupSubscribersByName(GetBaseIndex(), name, entries), entries, &SubscriberMatchOf);
}

} // namespace pt
