#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pt {

struct tSettlementInfo;

// The called settlement as the directory describes it, looked up by its code: its value (kept
// in the saved state) and its service numbers, one comma list per group, in the order the B
// side tries them: "(ВРМ", "(СПР", "(ТЕХ", "(НАЧ". The service numbers are not saved.
//
// The look-up an order makes for itself runs once while it is pending; the order form's own
// look-ups make it pending again, and its look-up of a known code settles it.
class tSettlementLookup {
public:
  struct tGroup {
    std::string_view label;
    const std::string& phones;
  };

  // The pending look-up, once: the service numbers are emptied, then taken from the
  // directory's answer for a code that is not empty (a failed look-up leaves them empty).
  void LookUpPending(int32_t baseIndex, const std::string& code);
  // The order form's look-up of a code: the settlement's first name when the directory knows
  // the code (its value and service numbers taken, nothing pending), else none (the service
  // numbers emptied, still pending).
  std::optional<std::string> FindByCode(int32_t baseIndex, std::string_view code);
  // The called place is to be looked up again.
  void SetPending() { pending_ = true; }
  void ClearServicePhones() { phones_ = {}; }

  int32_t Value() const { return value_; }
  void SetValue(int32_t value) { value_ = value; }
  std::array<tGroup, 4> Groups() const;
  // The first service number of the first group that has one; empty when none.
  std::string FirstServicePhone() const;

private:
  void Take(const tSettlementInfo& settlement);

  bool pending_ = true;
  std::array<std::string, 4> phones_;
  int32_t value_ = 0;
};

} // namespace pt
