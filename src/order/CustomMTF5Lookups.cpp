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
  settlement_.SetPending();
  tStringList entries;
  return MatchesOf(LookupSettlementsByName(GetBaseIndex(), place, entries), entries, &SettlementMatchOf);
}

std::optional<std::string> tCustomMTF5::FindSettlementByCode(std::string_view code) {
  return settlement_.FindByCode(GetBaseIndex(), code);
}

void tCustomMTF5::ClearServicePhones() { settlement_.ClearServicePhones(); }

std::vector<tSubscriberMatch> tCustomMTF5::FindSubscribersByName(std::string_view name) {
  tStringList entries;
  return MatchesOf(LookupSubscribersByName(GetBaseIndex(), name, entries), entries, &SubscriberMatchOf);
}

} // namespace pt
