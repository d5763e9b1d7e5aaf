// Directory look-ups answered from the database. Offsets are from the start of the
// record; rows lie one after another from the rows offset, each starting with its size.
//
// 300 settlements (699 by code, 16151 by name)
//     48 search text (fixed 16 by code / 128 by name)  181 0 = by code, 1 = by name
//     185 rows wanted -> rows returned  189 rows offset
//     row by code (506): 25 names (129)  158, 243, 328, 413 service numbers (81 each)
//                        498 kept  502 settlement value
//     row by name (158): 4 code with the prefix (17)  25 names (129)
// 305 subscribers (53297)  52 name typed (100)  466 rows wanted -> returned  470 rows offset
//     row (523): 4 name (101)  109 phone (65)  283 street (101)  388 house (11)  403 flat (11)
// 302 currencies (4601)    48 rows wanted -> returned  52 rows offset
//     row (45): 4 identifier  8 name (33)
// 304 input zones (27225)  as currencies, row (269): 4 identifier  8 name (257)
//  25 number conversion (401)  48 input zone  56 number (64)
//     answer: 125 prefix  194, 263, 332 replacement prefixes (64 each)

#include <pt/plugin_api.h>

#include <string>

#include "core/store/Database.h"
#include "core/tariff/TariffEngine.h"
#include "core/directory/DirectoryRequests.h"
#include "core/base/TextLists.h"
#include "rtl/Codec.h"

namespace pthost {

namespace {

using pt::BlockView;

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
  return pt::AnsiUpperCase(text).starts_with(pt::AnsiUpperCase(prefix));
}

RequestOutcome SettlementByCode(RequestContext& context, BlockView& record) {
  const std::string prefix = context.longDistancePrefix;
  std::string code = record.fixedText(48, 16);
  if (code.starts_with(prefix))
    code.erase(0, prefix.size());
  Statement query = context.db.Prepare(
      "SELECT names, svc_vrm, svc_spr, svc_teh, svc_nach, value FROM settlements WHERE code = ?1");
  query.Bind(1, code);
  if (!query.Step())
    return {kNotFound, {{"code", code}, {"found", false}}};
  Rows rows(record, 185, 189, 506);
  BlockView row = rows.Next();
  row.setFixedText(25, 128, query.Text(0));
  for (int group = 0; group < 4; ++group)
    row.setFixedText(158 + static_cast<uint32_t>(group) * 85, 80, query.Text(1 + group));
  row.setI32(502, static_cast<int32_t>(query.Int(5)));
  rows.Finish();
  return {0, {{"code", code}, {"names", query.Text(0)}}};
}

RequestOutcome SettlementsByName(RequestContext& context, BlockView& record) {
  const std::string typed = record.fixedText(48, 128);
  const std::string prefix = context.longDistancePrefix;
  Rows rows(record, 185, 189, 158);
  Statement query = context.db.Prepare("SELECT code, names FROM settlements ORDER BY id");
  while (!rows.Full() && query.Step()) {
    const std::vector<std::string> names = SplitCommaList(query.Text(1));
    const bool matches = typed.find('%') != std::string::npos ||
                         std::any_of(names.begin(), names.end(),
                                     [&](const std::string& n) { return StartsWithText(n, typed); });
    if (!matches)
      continue;
    BlockView row = rows.Next();
    row.setFixedText(4, 16, prefix + query.Text(0));
    row.setFixedText(25, 128, query.Text(1));
  }
  rows.Finish();
  return {0, {{"typed", typed}, {"rows", rows.count}}};
}

RequestOutcome SettlementLookup(RequestContext& context, BlockView& record) {
  return record.i32(181) == 1 ? SettlementsByName(context, record) : SettlementByCode(context, record);
}

RequestOutcome Subscribers(RequestContext& context, BlockView& record) {
  const std::string typed = record.fixedText(52, 100);
  Rows rows(record, 466, 470, 523);
  Statement query =
      context.db.Prepare("SELECT name, phone, street, house, flat FROM subscribers ORDER BY id");
  while (!rows.Full() && query.Step()) {
    if (!StartsWithText(query.Text(0), typed))
      continue;
    BlockView row = rows.Next();
    row.setFixedText(4, 100, query.Text(0));
    row.setFixedText(109, 64, query.Text(1));
    row.setFixedText(283, 100, query.Text(2));
    row.setFixedText(388, 10, query.Text(3));
    row.setFixedText(403, 10, query.Text(4));
  }
  rows.Finish();
  return {0, {{"typed", typed}, {"rows", rows.count}}};
}

RequestOutcome NamedRows(RequestContext& context, BlockView& record, const char* sql, uint32_t rowSize,
                         uint32_t nameChars) {
  Rows rows(record, 48, 52, rowSize);
  Statement query = context.db.Prepare(sql);
  while (!rows.Full() && query.Step()) {
    BlockView row = rows.Next();
    row.setI32(4, static_cast<int32_t>(query.Int(0)));
    row.setFixedText(8, nameChars, query.Text(1));
  }
  rows.Finish();
  return {0, {{"rows", rows.count}}};
}

RequestOutcome Currencies(RequestContext& context, BlockView& record) {
  return NamedRows(context, record, "SELECT id, name FROM currencies ORDER BY id", 45, 32);
}

RequestOutcome InputZones(RequestContext& context, BlockView& record) {
  return NamedRows(context, record, "SELECT id, name FROM input_zones ORDER BY id", 269, 256);
}

RequestOutcome ConvertNumber(RequestContext& context, BlockView& record) {
  const int32_t zone = record.i32(48);
  const std::string number = record.fixedText(56, 64);
  Statement query = context.db.Prepare(
      "SELECT prefix, replacement_first, replacement_second, replacement_third FROM zone_conversions "
      "WHERE zone_id = ?1 AND substr(?2, 1, length(prefix)) = prefix ORDER BY length(prefix) DESC LIMIT 1");
  query.Bind(1, zone).Bind(2, number);
  if (!query.Step())
    return {0, {{"zone", zone}, {"number", number}, {"prefix", ""}}};
  record.setFixedText(125, 63, query.Text(0));
  record.setFixedText(194, 63, query.Text(1));
  record.setFixedText(263, 63, query.Text(2));
  record.setFixedText(332, 63, query.Text(3));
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
