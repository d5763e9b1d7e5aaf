#pragma once
// The account of a live PIN-code order as the tariff reads it for the account panel: a debit
// account holding 123.45 roubles whose last call, an order, cost 4.80 on 30 January 2024.

#include "frame/Block.h"
#include "rtl/DateTime.h"

namespace pt::test {

inline constexpr int32_t kRoubles = 643;

// Fills an account record (the answer to PT_REQ_TAR_READ_ACCOUNT).
inline void FillLiveAccount(BlockView& record) {
  record.setI64(52, 1234500); // 123.45 on the account
  record.setI32(60, kRoubles);
  record.setI32(64, 0);  // debit
  record.setU8(68, 1);   // a last service is known
  record.setI32(73, 12); // an order
  record.setF64(77, EncodeDateTime(2024, 1, 30, 18, 42, 0));
  record.setI64(85, 48000); // 4.80
  record.setI32(93, kRoubles);
}

} // namespace pt::test
