// Directory look-ups answered from the database. Offsets count from the start of the
// record (its header is in Requests.h); "text N" is a fixed text of at most N characters
// and a terminating zero. Rows lie one after another from the rows offset, each
// zero-filled and starting with its own size.

#include <pt/plugin_api.h>

#include <string>

#include "core/store/Database.h"
#include "core/tariff/TariffEngine.h"
#include "core/directory/DirectoryRequests.h"
#include "core/base/TextLists.h"
#include "text/Cp1251.h"

namespace pthost {

namespace {

using pt::BlockView;

// ---- 300: settlements, 699 bytes by code, 16151 by name --------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     -  search text: the code (text 16) or the name typed (text 128)
//      181     4  0 = by code, 1 = by name
//      185     4  rows wanted; answer: rows returned
//      189     4  rows offset
// Row by code, 506 bytes:
//       25   129  names, a comma list (text 128)
//      158   340  four service numbers, 85 bytes apart (text 80 each)
//      502     4  settlement value
// Row by name, 158 bytes:
//        4    17  code with the long-distance prefix (text 16)
//       25   129  names, a comma list (text 128)
constexpr uint32_t kSettlementSearch = 48;
constexpr uint32_t kSettlementByName = 181;
constexpr uint32_t kSettlementRows = 185;
constexpr uint32_t kSettlementRowsAt = 189;
constexpr uint32_t kCodeRowSize = 506;
constexpr uint32_t kNameRowSize = 158;
constexpr uint32_t kRowNames = 25;
constexpr uint32_t kRowNamesChars = 128;
constexpr uint32_t kRowServiceNumbers = 158;
constexpr uint32_t kRowServiceNumberStride = 85;
constexpr uint32_t kRowServiceNumberChars = 80;
constexpr uint32_t kRowValue = 502;
constexpr uint32_t kRowCode = 4;

// ---- 305: subscribers, 53297 bytes -----------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       52   101  name typed (text 100)
//      466     4  rows wanted; answer: rows returned
//      470     4  rows offset
// Row, 523 bytes:
//        4   101  name (text 100)
//      109    65  phone (text 64)
//      283   101  street (text 100)
//      388    11  house (text 10)
//      403    11  flat (text 10)
constexpr uint32_t kSubscriberTyped = 52;
constexpr uint32_t kSubscriberRows = 466;
constexpr uint32_t kSubscriberRowsAt = 470;
constexpr uint32_t kSubscriberRowSize = 523;
constexpr uint32_t kSubscriberName = 4;
constexpr uint32_t kSubscriberPhone = 109;
constexpr uint32_t kSubscriberStreet = 283;
constexpr uint32_t kSubscriberHouse = 388;
constexpr uint32_t kSubscriberFlat = 403;

// ---- 302: currencies, 4601 bytes; 304: input zones, 27225 bytes ------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  rows wanted; answer: rows returned
//       52     4  rows offset
// Row, 45 bytes (currency) or 269 (zone):
//        4     4  identifier
//        8     -  name (text 32, zone: text 256)
constexpr uint32_t kNamedRows = 48;
constexpr uint32_t kNamedRowsAt = 52;
constexpr uint32_t kNamedRowId = 4;
constexpr uint32_t kNamedRowName = 8;
constexpr uint32_t kCurrencyRowSize = 45;
constexpr uint32_t kCurrencyNameChars = 32;
constexpr uint32_t kZoneRowSize = 269;
constexpr uint32_t kZoneNameChars = 256;

// ---- 25: number conversion, 401 bytes --------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  input zone
//       56    65  number (text 64)
//      125    69  answer: prefix (text 63)
//      194   207  answer: three replacement prefixes, 69 bytes apart (text 63 each)
constexpr uint32_t kConvertZone = 48;
constexpr uint32_t kConvertNumber = 56;
constexpr uint32_t kConvertPrefix = 125;
constexpr uint32_t kConvertPrefixStride = 69;
constexpr uint32_t kConvertPrefixChars = 63;
constexpr uint32_t kConvertNumberChars = 64;

constexpr int32_t kNotFound = 0x02000001;

struct Rows {
  BlockView& record;
  uint32_t countAt;
  uint32_t offsetAt;
  uint32_t rowSize;
  int32_t wanted;
  int32_t count = 0;

  Rows(BlockView& r, uint32_t countField, uint32_t offsetField, uint32_t size)
      : record(r), countAt(countField), offsetAt(offsetField), rowSize(size), wanted(r.i32(countField)) {}

  [[nodiscard]] bool Full() const { return count >= wanted; }
  // The next row, zero-filled with its size set.
  BlockView Next() {
    BlockView row = record.sub(
        static_cast<uint32_t>(record.i32(offsetAt)) + static_cast<uint32_t>(count) * rowSize, rowSize);
    row.fill(0, rowSize, 0);
    row.setU32(0, rowSize);
    ++count;
    return row;
  }
  void Finish() { record.setI32(countAt, count); }
};

bool StartsWithText(const std::string& text, const std::string& prefix) {
  return UpperCase(text).starts_with(UpperCase(prefix));
}

RequestOutcome SettlementByCode(RequestContext& context, BlockView& record) {
  const std::string prefix = context.longDistancePrefix;
  std::string code = record.fixedText(kSettlementSearch, 16);
  if (code.starts_with(prefix))
    code.erase(0, prefix.size());
  Statement query = context.db.Prepare(
      "SELECT names, svc_vrm, svc_spr, svc_teh, svc_nach, value FROM settlements WHERE code = ?1");
  query.Bind(1, code);
  if (!query.Step())
    return {kNotFound, {{"code", code}, {"found", false}}};
  Rows rows(record, kSettlementRows, kSettlementRowsAt, kCodeRowSize);
  BlockView row = rows.Next();
  row.setFixedText(kRowNames, kRowNamesChars, query.Text(0));
  for (uint32_t group = 0; group < 4; ++group)
    row.setFixedText(kRowServiceNumbers + group * kRowServiceNumberStride, kRowServiceNumberChars,
                     query.Text(1 + static_cast<int>(group)));
  row.setI32(kRowValue, static_cast<int32_t>(query.Int(5)));
  rows.Finish();
  return {0, {{"code", code}, {"names", query.Text(0)}}};
}

RequestOutcome SettlementsByName(RequestContext& context, BlockView& record) {
  const std::string typed = record.fixedText(kSettlementSearch, 128);
  const std::string prefix = context.longDistancePrefix;
  Rows rows(record, kSettlementRows, kSettlementRowsAt, kNameRowSize);
  Statement query = context.db.Prepare("SELECT code, names FROM settlements ORDER BY id");
  while (!rows.Full() && query.Step()) {
    const std::vector<std::string> names = SplitCommaList(query.Text(1));
    const bool matches = typed.find('%') != std::string::npos ||
                         std::any_of(names.begin(), names.end(),
                                     [&](const std::string& n) { return StartsWithText(n, typed); });
    if (!matches)
      continue;
    BlockView row = rows.Next();
    row.setFixedText(kRowCode, 16, prefix + query.Text(0));
    row.setFixedText(kRowNames, kRowNamesChars, query.Text(1));
  }
  rows.Finish();
  return {0, {{"typed", typed}, {"rows", rows.count}}};
}

RequestOutcome SettlementLookup(RequestContext& context, BlockView& record) {
  return record.i32(kSettlementByName) == 1 ? SettlementsByName(context, record)
                                            : SettlementByCode(context, record);
}

RequestOutcome Subscribers(RequestContext& context, BlockView& record) {
  const std::string typed = record.fixedText(kSubscriberTyped, 100);
  Rows rows(record, kSubscriberRows, kSubscriberRowsAt, kSubscriberRowSize);
  Statement query =
      context.db.Prepare("SELECT name, phone, street, house, flat FROM subscribers ORDER BY id");
  while (!rows.Full() && query.Step()) {
    if (!StartsWithText(query.Text(0), typed))
      continue;
    BlockView row = rows.Next();
    row.setFixedText(kSubscriberName, 100, query.Text(0));
    row.setFixedText(kSubscriberPhone, 64, query.Text(1));
    row.setFixedText(kSubscriberStreet, 100, query.Text(2));
    row.setFixedText(kSubscriberHouse, 10, query.Text(3));
    row.setFixedText(kSubscriberFlat, 10, query.Text(4));
  }
  rows.Finish();
  return {0, {{"typed", typed}, {"rows", rows.count}}};
}

RequestOutcome NamedRows(RequestContext& context, BlockView& record, const char* sql, uint32_t rowSize,
                         uint32_t nameChars) {
  Rows rows(record, kNamedRows, kNamedRowsAt, rowSize);
  Statement query = context.db.Prepare(sql);
  while (!rows.Full() && query.Step()) {
    BlockView row = rows.Next();
    row.setI32(kNamedRowId, static_cast<int32_t>(query.Int(0)));
    row.setFixedText(kNamedRowName, nameChars, query.Text(1));
  }
  rows.Finish();
  return {0, {{"rows", rows.count}}};
}

RequestOutcome Currencies(RequestContext& context, BlockView& record) {
  return NamedRows(context, record, "SELECT id, name FROM currencies ORDER BY id", kCurrencyRowSize,
                   kCurrencyNameChars);
}

RequestOutcome InputZones(RequestContext& context, BlockView& record) {
  return NamedRows(context, record, "SELECT id, name FROM input_zones ORDER BY id", kZoneRowSize,
                   kZoneNameChars);
}

RequestOutcome ConvertNumber(RequestContext& context, BlockView& record) {
  const int32_t zone = record.i32(kConvertZone);
  const std::string number = record.fixedText(kConvertNumber, kConvertNumberChars);
  Statement query = context.db.Prepare(
      "SELECT prefix, replacement_first, replacement_second, replacement_third FROM zone_conversions "
      "WHERE zone_id = ?1 AND substr(?2, 1, length(prefix)) = prefix ORDER BY length(prefix) DESC LIMIT 1");
  query.Bind(1, zone).Bind(2, number);
  if (!query.Step())
    return {0, {{"zone", zone}, {"number", number}, {"prefix", ""}}};
  for (uint32_t field = 0; field < 4; ++field)
    record.setFixedText(kConvertPrefix + field * kConvertPrefixStride, kConvertPrefixChars,
                        query.Text(static_cast<int>(field)));
  return {0, {{"zone", zone}, {"number", number}, {"prefix", query.Text(0)}}};
}

} // namespace

RequestHandler DirectoryRequestHandler(int32_t number) {
  switch (number) {
  case PT_REQ_SETTLEMENTS:
    return &SettlementLookup;
  case PT_REQ_SUBSCRIBERS:
    return &Subscribers;
  case PT_REQ_CURRENCIES:
    return &Currencies;
  case PT_REQ_INPUT_ZONES:
    return &InputZones;
  case PT_REQ_CONVERT_NUMBER:
    return &ConvertNumber;
  default:
    return nullptr;
  }
}

} // namespace pthost
