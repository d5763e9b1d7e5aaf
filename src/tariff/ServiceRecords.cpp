/*
 * Lays out the create, start, update and close requests of a tariff service at fixed byte offsets
 * and reads the answers back from the same records. Each encoder starts from a zero-filled record
 * of its request's size, so fields it does not set, the answer fields among them, go out as zero.
 * The handle answered by create is what the three later requests carry at offset 48.
 */
#include "tariff/ServiceRecords.h"

#include <pt/plugin_api.h>

namespace pt {

namespace {

// The three integers are adjacent in every answer that has them, only the start differs: from 1174
// the longest talk is read at 1182.
tServiceLimits DecodeLimits(const BlockView& record, std::uint32_t offset) {
  return {record.i32(offset), record.i32(offset + 4), record.i32(offset + 8)};
}

} // namespace

tTariffRecord EncodeCreateService(const tCreateServiceQuery& query) {
  tTariffRecord record(PT_RECSIZE_TAR_SERVICE_CREATE);
  BlockView v = record.view();
  v.setI32(48, query.side);
  v.setI32(52, query.serviceType);
  v.setF64(56, query.time);
  // A limit of 64 takes 65 bytes with its zero, so this text ends at 128 and bytes 129 to 132 stay
  // zero.
  v.setFixedText(64, 64, query.tariffNumber);
  v.setFixedText(133, 1024, query.codes);
  v.setI32(1162, query.callId);
  v.setFixedText(1190, 64, query.number);
  return record;
}

tCreatedService DecodeCreatedService(const BlockView& record) {
  return {record.i32(1166), record.i32(1170), DecodeLimits(record, 1174)};
}

tTariffRecord EncodeStartService(const tStartServiceQuery& query) {
  tTariffRecord record(PT_RECSIZE_TAR_SERVICE_START);
  BlockView v = record.view();
  v.setI32(48, query.handle);
  v.setF64(52, query.startTime);
  v.setI32(60, query.callId);
  v.setF64(68, query.time);
  v.setI32(76, query.value);
  v.setFixedText(80, 64, query.tariffNumber);
  v.setFixedText(149, 1024, query.codes);
  return record;
}

tServiceLimits DecodeStartedService(const BlockView& record) { return DecodeLimits(record, 1178); }

tTariffRecord EncodeUpdateService(const tUpdateServiceQuery& query) {
  tTariffRecord record(PT_RECSIZE_TAR_SERVICE_UPDATE);
  BlockView v = record.view();
  v.setI32(48, query.handle);
  v.setI32(52, query.seconds);
  v.setF64(56, query.time);
  v.setU8(64, query.final ? 1 : 0);
  // The flag before it is a single byte, so this time starts unaligned at 65; rounding the offset
  // up would break the layout.
  v.setF64(65, query.refTime);
  v.setFixedText(73, 1024, query.codes);
  v.setI32(1102, query.extra);
  return record;
}

tUpdatedService DecodeUpdatedService(const BlockView& record) {
  return {DecodeLimits(record, 1110), record.i64(1126), record.i32(1134)};
}

tTariffRecord EncodeCloseService(const tCloseServiceQuery& query) {
  tTariffRecord record(PT_RECSIZE_TAR_SERVICE_CLOSE);
  BlockView v = record.view();
  v.setI32(48, query.handle);
  v.setI32(52, query.seconds);
  v.setF64(56, query.time);
  v.setI32(64, query.reason);
  v.setI32(68, query.value);
  v.setFixedText(72, 1024, query.codes);
  v.setI64(1129, query.counters.value);
  v.setF64(1137, query.counters.time);
  v.setI32(1145, query.counters.integer);
  return record;
}

tClosedService DecodeClosedService(const BlockView& record) { return {record.i64(1105), record.i32(1113)}; }

} // namespace pt
