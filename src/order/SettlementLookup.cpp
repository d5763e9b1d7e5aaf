/*
 * Fetches a settlement from the directory by code and keeps its value and service numbers. The
 * pending flag links the two look-ups: a successful FindByCode makes LookUpPending do nothing, and
 * a failed one leaves it to run.
 */
#include "order/SettlementLookup.h"

#include "frame/DirectoryLookups.h"
#include "order/CommaList.h"
#include "rtl/Codec.h"

namespace pt {

namespace {

constexpr std::array<std::string_view, 4> kGroupLabels{"(ВРМ", "(СПР", "(ТЕХ", "(НАЧ"};

} // namespace

void tSettlementLookup::LookUpPending(int32_t baseIndex, const std::string& code) {
  if (!pending_)
    return;
  // Cleared before the directory is asked, so an empty code or a failed look-up is not tried again
  // until something sets it pending.
  pending_ = false;
  phones_ = {};
  if (code.empty())
    return;
  tSettlementInfo settlement;
  if (LookupSettlementByCode(baseIndex, code, settlement) == 0)
    Take(settlement);
}

std::optional<std::string> tSettlementLookup::FindByCode(int32_t baseIndex, std::string_view code) {
  pending_ = true;
  tSettlementInfo settlement;
  // An unknown code comes back as a row without names.
  const bool found = LookupSettlementByCode(baseIndex, code, settlement) == 0 &&
                     settlement.names.Count() > 0 && !Trim(settlement.names[0]).empty();
  if (!found) {
    ClearServicePhones();
    return std::nullopt;
  }
  pending_ = false;
  Take(settlement);
  return Trim(settlement.names[0]);
}

void tSettlementLookup::Take(const tSettlementInfo& settlement) {
  value_ = settlement.value2;
  phones_ = settlement.serviceNumbers;
}

std::array<tSettlementLookup::tGroup, 4> tSettlementLookup::Groups() const {
  // The groups refer to phones_ itself, so they must not outlive this object, and a later look-up
  // changes what they show.
  return {tGroup{kGroupLabels[0], phones_[0]}, tGroup{kGroupLabels[1], phones_[1]},
          tGroup{kGroupLabels[2], phones_[2]}, tGroup{kGroupLabels[3], phones_[3]}};
}

std::string tSettlementLookup::FirstServicePhone() const {
  for (const std::string& group : phones_) {
    std::string first = FirstNumber(group);
    if (!first.empty())
      return first;
  }
  return {};
}

} // namespace pt
