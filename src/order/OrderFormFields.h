#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rtl/DateTime.h"

namespace pt {

// What the order form writes back into a blank when it stores its fields. The values go
// into the blank's fields as they stand: the form has run each field's exit procedure
// already, so no setter's side effect (look-ups, tariff questions, cache resets) runs again.
struct tOrderFormFields {
  std::optional<int32_t> category; // none: the field's text names no category, keep it
  std::string destPlace;
  std::string destCode;
  std::string destPhones;
  std::string destName;
  std::string destAddress;
  std::string locPhones;
  std::string locName;
  std::optional<int32_t> orderDuration; // none: keep the ordered duration
  TDateTime procTime = 0;
  std::string infoText;
  std::string servNotes;
  std::string services;
  std::string message;
};

} // namespace pt
