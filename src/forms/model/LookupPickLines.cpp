#include "forms/model/LookupPickLines.h"

#include "rtl/Format.h"

namespace pt {

std::string SettlementPickLine(const tSettlementMatch& match) {
  return Format("%-25.25s %s", {match.variant, match.code});
}

std::string SubscriberPickLine(const tSubscriberMatch& match) {
  std::string line = Format("%-12.12s\t", {match.phone});
  if (!match.name.empty()) {
    line += Format(" %-25.25s\t", {match.name});
  }
  if (!match.address.empty()) {
    line += " " + match.address;
  }
  return line;
}

} // namespace pt
