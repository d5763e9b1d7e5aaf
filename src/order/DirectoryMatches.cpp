#include "order/DirectoryMatches.h"

#include "rtl/Codec.h"
#include "rtl/StringList.h"

namespace pt {

tSettlementMatch SettlementMatchOf(std::string_view entry) {
  tStringList items;
  items.SetCommaText(entry);
  tSettlementMatch match;
  if (items.Count() == 0)
    return match;
  match.code = items[0];
  match.variant = Trim(items[items.Count() - 1]);
  if (items.Count() >= 2) {
    match.takenPlace = Trim(items[1]);
    match.takenCode = Trim(items[0]);
  }
  return match;
}

tSubscriberMatch SubscriberMatchOf(std::string_view entry) {
  tStringList items;
  items.SetCommaText(entry);
  // Six empty items behind the entry's own, so that every item read exists.
  for (int i = 0; i < 6; ++i)
    items.Add("");
  return {items[0], items[1], items[2]};
}

} // namespace pt
