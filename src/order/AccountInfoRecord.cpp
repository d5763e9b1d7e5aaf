/*
 * Copies the panel's fields out of a raw account record by fixed byte offsets; the furthest read,
 * four bytes at 93, sets the 97-byte minimum.
 */
#include "order/AccountInfoRecord.h"

#include "frame/Block.h"

namespace pt {

tAccountInfoRecord DecodeAccountInfoRecord(const BlockView& record) {
  tAccountInfoRecord fields;
  fields.balance = record.i64(52);
  fields.currency = record.i32(60);
  fields.type = record.i32(64);
  fields.hasLastService = record.u8(68) != 0;
  fields.lastServiceType = record.i32(73);
  fields.lastServiceTime = record.f64(77);
  fields.lastServicePrice = record.i64(85);
  fields.lastServiceCurrency = record.i32(93);
  return fields;
}

} // namespace pt
