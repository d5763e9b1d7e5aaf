#pragma once
// Ships a tariff request record through the host's request service, addressed
// with the blank's own database key (not the "any record" key of the
// directory look-ups).
//
// Outcome of a request:
//   result  error   meaning
//        0  +24     success (error normally 0)
//    other  +24     the tariff subsystem refused the request
//        1  4       the record is smaller than its header
//        3  1       the host could not be reached
// The error value's high byte is its class, the low 24 bits its number.

#include "tariff/TariffRecord.h"

#include <cstdint>

namespace pt {

struct tDatabaseKey;

struct tTariffOutcome {
  std::int32_t result = 3;
  std::int32_t error = 1;
  bool ok() const { return result == 0; }
  std::uint8_t errorClass() const {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(error) >> 24);
  }
};

tTariffOutcome SendTariffRequest(const tDatabaseKey& key, std::int32_t number, tTariffRecord& record);

} // namespace pt
