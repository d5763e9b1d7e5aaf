/*
 * Builds the tariff session's request records and reads their answers, for account selection,
 * authorisation, prices, the service list and talk limits. An encoder fills a zeroed record at
 * fixed offsets, the record is sent, and the matching decoder then reads the answer out of that
 * same record. Decoders do not check whether the request succeeded, so the caller has to look at
 * the outcome first. Some layouts also carry their own offsets and entry sizes, which must agree
 * with where the data is really written.
 */
#include "tariff/SessionRecords.h"

#include <pt/plugin_api.h>

#include <algorithm>

namespace pt {

namespace {

constexpr std::int32_t kKeyKindPin = 2;
constexpr std::int32_t kKeyKindNone = 4;
constexpr std::uint32_t kKeyOffset = 133;
// The key area runs to the end of the record: 133 + 178 = 311 bytes with a PIN, 133 + 4 = 137
// without.
constexpr std::uint32_t kPinAreaSize = 178;
constexpr std::uint32_t kNoKeySize = 4;
constexpr std::int32_t kServiceListCapacity = 100;
constexpr std::uint32_t kServiceListFirst = 60;
constexpr std::uint32_t kServiceEntrySize = 76;
// Time, seconds and result lie back to back: 1186 + 8 = 1194, 1194 + 4 = 1198, and the result ends
// at 1206, the record's size.
constexpr std::uint32_t kCostTimeOffset = 1186;
constexpr std::uint32_t kCostSecondsOffset = 1194;
constexpr std::uint32_t kCostResultOffset = 1198;
constexpr std::uint32_t kSideEntriesOffset = 80;
constexpr std::uint32_t kSideEntrySize = 1110;

// Offsets here count from the start of the entry, not of the record, so the same code fills either
// slot.
void EncodeSide(BlockView entry, const tSideQuery& side) {
  entry.setU32(0, kSideEntrySize);
  entry.setFixedText(4, 64, side.number);
  entry.setFixedText(73, 1024, side.codes);
  entry.setI32(1102, side.side);
  entry.setI32(1106, side.callId);
}

} // namespace

tTariffRecord EncodeSelectAccount(const tSelectAccountQuery& query) {
  tTariffRecord record(PT_RECSIZE_TAR_SELECT_ACCOUNT);
  BlockView v = record.view();
  v.setF64(48, query.time);
  v.setI32(56, query.callValue2);
  v.setI32(60, query.callId);
  v.setFixedText(64, 32, query.callerNumber);
  v.setI32(101, query.hostValue);
  v.setI32(105, query.callValue1);
  v.setFixedText(109, 64, query.callText);
  v.setI32(178, query.value);
  return record;
}

tSelectedAccount DecodeSelectedAccount(const BlockView& record) {
  return {record.i32(182), record.fixedText(190, 64)};
}

tTariffRecord EncodeAuthorize(const tAuthorizeQuery& query) {
  // Presence decides, not content: an empty PIN that is present is still sent as a PIN key in the
  // longer record.
  const bool withPin = query.pin.has_value();
  tTariffRecord record(withPin ? PT_RECSIZE_TAR_AUTHORIZE_PIN : PT_RECSIZE_TAR_AUTHORIZE_NOKEY);
  BlockView v = record.view();
  v.setF64(48, query.time);
  v.setI32(56, query.flags);
  v.setI32(60, query.blankTypeId);
  v.setI32(109, withPin ? kKeyKindPin : kKeyKindNone);
  v.setU32(113, withPin ? kPinAreaSize : kNoKeySize);
  v.setU32(117, kKeyOffset);
  if (withPin)
    v.setFixedText(kKeyOffset, 64, *query.pin);
  return record;
}

tTariffRecord EncodeServicesCost(const tServicesCostQuery& query) {
  tTariffRecord record(PT_RECSIZE_TAR_SERVICES_COST);
  BlockView v = record.view();
  v.setI32(48, query.keyLow);
  v.setI32(52, query.serviceType);
  v.setF64(56, query.time);
  v.setFixedText(64, 64, query.number);
  v.setFixedText(133, 1024, query.codes);
  v.setI32(1162, query.value1);
  v.setI32(1166, query.value2);
  return record;
}

std::int64_t DecodeServicesPrice(const BlockView& record) { return record.i64(1178); }

tTariffRecord EncodeServiceList(std::int32_t blankTypeId) {
  tTariffRecord record(PT_RECSIZE_TAR_SERVICE_LIST);
  BlockView v = record.view();
  v.setI32(48, blankTypeId);
  v.setI32(52, kServiceListCapacity);
  v.setU32(56, kServiceListFirst);
  // Every slot gets its size before sending, not just the used ones; the last starts at 60 + 99 *
  // 76 = 7584 and ends at 7660.
  for (std::int32_t i = 0; i < kServiceListCapacity; ++i)
    v.setU32(kServiceListFirst + i * kServiceEntrySize, kServiceEntrySize);
  return record;
}

std::vector<tServiceListEntry> DecodeServiceList(const BlockView& record) {
  // Offset 52 held the capacity on the way out, so a record that was never answered would decode
  // as 100 blank entries. The clamp keeps the reads inside the record: -1 becomes 0 and 250
  // becomes 100.
  const std::int32_t count = std::clamp(record.i32(52), 0, kServiceListCapacity);
  std::vector<tServiceListEntry> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const BlockView entry = record.sub(kServiceListFirst + i * kServiceEntrySize, kServiceEntrySize);
    entries.push_back({entry.u16(4), entry.fixedText(8, 12), entry.fixedText(24, 48)});
  }
  return entries;
}

tTariffRecord EncodeMaxDurationA(const tMaxDurationAQuery& query) {
  tTariffRecord record(PT_RECSIZE_TAR_MAX_DURATION_A);
  BlockView v = record.view();
  v.setI32(48, query.serviceType);
  v.setF64(52, query.time);
  v.setFixedText(60, 1024, query.codes);
  v.setFixedText(1089, 64, query.number);
  v.setI32(1158, query.side);
  v.setI32(1170, query.callId);
  return record;
}

std::int32_t DecodeMaxDurationASeconds(const BlockView& record) { return record.i32(1162); }

tTariffRecord EncodeCost(const tCostQuery& query) {
  tTariffRecord record(PT_RECSIZE_TAR_COST);
  BlockView v = record.view();
  v.setI32(48, query.serviceType);
  v.setI32(52, query.side);
  v.setFixedText(56, 64, query.number);
  v.setFixedText(125, 1024, query.codes);
  v.setI32(1162, 1);
  v.setI32(1166, 1);
  v.setI32(1170, query.callId);
  v.setU32(1174, kCostTimeOffset);
  v.setU32(1178, kCostSecondsOffset);
  v.setU32(1182, kCostResultOffset);
  v.setF64(kCostTimeOffset, query.time);
  v.setI32(kCostSecondsOffset, std::max(query.seconds, 0));
  // Preset so that a result the tariff did not write decodes as kNoCost rather than as a cost of
  // zero.
  v.setI64(kCostResultOffset, kNoCost);
  return record;
}

std::int64_t DecodeCost(const BlockView& record) { return record.i64(kCostResultOffset); }

tTariffRecord EncodeMaxDuration(const tMaxDurationQuery& query) {
  tTariffRecord record(PT_RECSIZE_TAR_MAX_DURATION);
  BlockView v = record.view();
  v.setI32(48, query.keyLow);
  v.setI32(52, query.serviceType);
  v.setF64(56, query.time);
  v.setU32(76, kSideEntriesOffset);
  std::int32_t count = 0;
  // The count doubles as the slot index, so entries stay contiguous: with both sides present B
  // goes to 80 and A to 1190, while A alone goes to 80.
  for (const tSideQuery* side : {&query.sideB, &query.sideA}) {
    if (!side->present())
      continue;
    EncodeSide(v.sub(kSideEntriesOffset + count * kSideEntrySize, kSideEntrySize), *side);
    ++count;
  }
  // Written after the loop because only then is the number of present sides known; it is 0 when
  // both are absent.
  v.setI32(72, count);
  return record;
}

std::int32_t DecodeMaxDurationSeconds(const BlockView& record) { return record.i32(64); }

} // namespace pt
