#pragma once

// The account fields of the tariff's account record that the account panel shows.
//
// Account record, 109 bytes (read by the tariff session); the panel reads:
//   OFFSET  SIZE  DESCRIPTION
//       52     8  balance (money, 1/10000 units, signed)
//       60     4  account currency code
//       64     4  account type: 0 debit, 1 credit, 2 unlimited
//       68     1  not 0 when a last service is known
//       73     4  last service's type
//       77     8  last service's time (date-time)
//       85     8  last service's price (money, 1/10000 units, signed)
//       93     4  last service's currency code

#include <cstdint>

#include "rtl/DateTime.h"

namespace pt {

class BlockView;

struct tAccountInfoRecord {
  int64_t balance = 0;
  int32_t currency = -1;
  int32_t type = 0;
  bool hasLastService = false;
  int32_t lastServiceType = 0;
  TDateTime lastServiceTime = 0;
  int64_t lastServicePrice = 0;
  int32_t lastServiceCurrency = -1;
};

// Reads the fields above; a record shorter than 97 bytes throws BlockBoundsError.
tAccountInfoRecord DecodeAccountInfoRecord(const BlockView& record);

} // namespace pt
