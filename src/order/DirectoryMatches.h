#pragma once
// What the called party's fields take from the directory look-ups: one settlement or one
// subscriber per entry of the lists that the look-ups fill (frame/DirectoryLookups.h).

#include <string>
#include <string_view>

namespace pt {

// One entry of the settlement look-up by name: the code first, the matching names after it.
struct tSettlementMatch {
  std::string code;    // item 0 as the directory lists it
  std::string variant; // the last item, trimmed: the name variant that matched
  // What the order takes: item 1 and item 0, trimmed; both empty when the entry has no name.
  std::string takenPlace;
  std::string takenCode;
};
tSettlementMatch SettlementMatchOf(std::string_view entry);

// One entry of the subscriber look-up: number, name and address as the directory gives them.
struct tSubscriberMatch {
  std::string phone;
  std::string name;
  std::string address;
};
// Missing items read as empty.
tSubscriberMatch SubscriberMatchOf(std::string_view entry);

} // namespace pt
