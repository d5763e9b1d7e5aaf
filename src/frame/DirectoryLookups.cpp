/*
 * Asks the host for directory data: each look-up fills a request record, sends it through Send
 * and, on result 0, turns the answer in that same record into strings for the caller. The list
 * look-ups clear the caller's list only after a successful answer, so a failed request leaves the
 * earlier contents in place. Row counts from the host are limited before they drive a loop.
 */
#include "frame/DirectoryLookups.h"

#include <algorithm>

#include <pt/plugin_api.h>

#include "frame/Block.h"
#include "frame/HostLink.h"
#include "frame/RequestService.h"
#include "rtl/Codec.h"

namespace pt {

namespace {

constexpr uint32_t kFieldsAt = PT_REQUEST_HEADER_SIZE;

// Settlement records.
constexpr uint32_t kSettlementNameAt = 48;
constexpr uint32_t kSettlementByAt = 181;
constexpr uint32_t kSettlementRowsAt = 185;
constexpr uint32_t kSettlementRowsOffsetAt = 189;
constexpr uint32_t kSettlementFirstRow = 193;
constexpr uint32_t kSettlementCodeRowSize = 506;
constexpr uint32_t kSettlementNameRowSize = 158;

// Subscriber records.
constexpr uint32_t kSubscriberRowsAt = 466;
constexpr uint32_t kSubscriberFirstRow = 474;
constexpr uint32_t kSubscriberRowSize = 523;

// Currency and input-zone records.
constexpr uint32_t kListRowsAt = 48;
constexpr uint32_t kListFirstRow = 56;

// The records are sized for one row more than is asked for: 193 + 101 * 158 = 16151 bytes for
// settlements by name.
constexpr int32_t kRowsWanted = 100;
constexpr int32_t kRowsHeld = 101;

std::string LongDistancePrefix() { return HostParamText(PT_PARAM_LONG_DISTANCE_PREFIX, "8"); }

// Only the key's high half varies between look-ups: the database index for settlements and
// subscribers, 0 for the others.
int32_t Send(int32_t requestNumber, tRequestRecord& record, int32_t keyHigh) {
  return RequestService(requestNumber, record, PT_REQUEST_WAIT_FOREVER, keyHigh, -1, nullptr);
}

// The rows the host says it returned, never more than the record holds.
int RowsReturned(const BlockView& record, uint32_t countAt) {
  // The count is the host's, so it is limited before rows are addressed: -1 becomes 0 and 250
  // becomes 101, keeping every row inside the record.
  return std::clamp(record.i32(countAt), 0, kRowsHeld);
}

// A text shorter than the prefix does not match; an empty prefix matches everything, which callers
// have to exclude where it matters.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Empty parts are kept and nothing is trimmed: "a,,b" gives "A", "" and "B", and an empty text
// gives one empty item.
tStringList SplitAtCommas(std::string_view text) {
  tStringList items;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    items.Add(AnsiUpperCase(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start)));
    if (comma == std::string_view::npos)
      return items;
    start = comma + 1;
  }
}

// Currencies and input zones share one layout: +4 identifier, +8 the name.
int32_t LookupNamedIds(int32_t requestNumber, uint32_t recordSize, uint32_t rowSize, uint32_t nameChars,
                       tStringList& list) {
  tRequestRecord record(recordSize);
  BlockView& view = record.view();
  view.setI32(kListRowsAt, kRowsWanted);
  view.setI32(kListRowsAt + 4, kListFirstRow);
  const int32_t result = Send(requestNumber, record, 0);
  if (result != 0)
    return result;
  list.Clear();
  const int rows = RowsReturned(view, kListRowsAt);
  for (int i = 0; i < rows; ++i) {
    // For currencies, row 2 starts at 56 + 2 * 45 = 146, with its identifier at 150 and its name
    // at 154.
    const uint32_t row = kListFirstRow + static_cast<uint32_t>(i) * rowSize;
    list.AddObject(AnsiUpperCase(view.fixedText(row + 8, nameChars)), view.i32(row + 4));
  }
  return result;
}

// House and flat are added only to a street that is not empty, and a missing house does not
// suppress the flat: "Садовая", "5", "12" gives "Садовая 5 кв. 12".
std::string SubscriberAddress(const BlockView& view, uint32_t row) {
  std::string address = Trim(view.fixedText(row + 283, 101));
  const std::string house = Trim(view.fixedText(row + 388, 11));
  const std::string flat = Trim(view.fixedText(row + 403, 11));
  if (!address.empty() && !house.empty())
    address += " " + house;
  if (!address.empty() && !flat.empty())
    address += " кв. " + flat;
  return address;
}

} // namespace

int32_t LookupSettlementByCode(int32_t databaseIndex, std::string_view code, tSettlementInfo& settlement) {
  tRequestRecord record(PT_RECSIZE_SETTLEMENT_BY_CODE);
  BlockView& view = record.view();
  // The prefix counts towards the 16 characters: prefix "8" and code "495" are sent as "8495".
  view.setFixedText(kSettlementNameAt, 16, LongDistancePrefix() + std::string(code));
  view.setI32(kSettlementByAt, 0);
  view.setI32(kSettlementRowsAt, 1);
  view.setI32(kSettlementRowsOffsetAt, kSettlementFirstRow);
  const int32_t result = Send(PT_REQ_SETTLEMENTS, record, databaseIndex);
  if (result != 0)
    return result;
  // The single row is parsed without consulting the returned count; result 0 alone decides.
  const uint32_t row = kSettlementFirstRow;
  settlement.names = SplitAtCommas(view.fixedText(row + 25, 129));
  constexpr std::array<uint32_t, 4> kServiceNumbersAt{158, 243, 328, 413};
  for (size_t i = 0; i < kServiceNumbersAt.size(); ++i)
    settlement.serviceNumbers[i] = view.fixedText(row + kServiceNumbersAt[i], 81);
  settlement.value1 = view.i32(row + 498);
  settlement.value2 = view.i32(row + 502);
  // Ties the row layout to the record size: 193 + 506 = 699.
  static_assert(kSettlementFirstRow + kSettlementCodeRowSize == PT_RECSIZE_SETTLEMENT_BY_CODE);
  return result;
}

int32_t LookupSettlementsByName(int32_t databaseIndex, std::string_view name, tStringList& list) {
  tRequestRecord record(PT_RECSIZE_SETTLEMENTS_BY_NAME);
  BlockView& view = record.view();
  view.setFixedText(kSettlementNameAt, 128, name);
  view.setI32(kSettlementByAt, 1);
  view.setI32(kSettlementRowsAt, kRowsWanted);
  view.setI32(kSettlementRowsOffsetAt, kSettlementFirstRow);
  const int32_t result = Send(PT_REQ_SETTLEMENTS, record, databaseIndex);
  if (result != 0)
    return result;
  list.Clear();
  const std::string prefix = LongDistancePrefix();
  const bool everyName = name.find('%') != std::string_view::npos;
  const int rows = RowsReturned(view, kSettlementRowsAt);
  for (int i = 0; i < rows; ++i) {
    const uint32_t row = kSettlementFirstRow + static_cast<uint32_t>(i) * kSettlementNameRowSize;
    std::string code = view.fixedText(row + 4, 17);
    // Removes the prefix that LookupSettlementByCode puts in front, so "8495" is listed as "495"
    // and can be passed to it as it is.
    if (!prefix.empty() && StartsWith(code, prefix))
      code.erase(0, prefix.size());
    tStringList item;
    item.Add(code);
    tStringList names;
    names.SetCommaText(view.fixedText(row + 25, 129));
    for (int n = 0; n < names.Count(); ++n) {
      const std::string upper = AnsiUpperCase(names[n]);
      // The directory name is in upper case here but the typed text is compared as given, so
      // callers must pass it in upper case for a match.
      if (!everyName && !StartsWith(upper, name))
        continue;
      // The item keeps growing through the row: code 495 with matching names A and AB yields the
      // entries "495,A" and "495,A,AB". Names that do not match are left out of later entries too.
      item.Add(upper);
      list.Add(item.CommaText());
    }
  }
  return result;
}

int32_t LookupSubscribersByName(int32_t databaseIndex, std::string_view name, tStringList& list) {
  tRequestRecord record(PT_RECSIZE_SUBSCRIBERS);
  BlockView& view = record.view();
  view.setI32(kFieldsAt, 1);
  view.setFixedText(52, 100, name);
  view.setI32(kSubscriberRowsAt, kRowsWanted);
  view.setI32(kSubscriberRowsAt + 4, kSubscriberFirstRow);
  const int32_t result = Send(PT_REQ_SUBSCRIBERS, record, databaseIndex);
  if (result != 0)
    return result;
  list.Clear();
  const int rows = RowsReturned(view, kSubscriberRowsAt);
  for (int i = 0; i < rows; ++i) {
    const uint32_t row = kSubscriberFirstRow + static_cast<uint32_t>(i) * kSubscriberRowSize;
    const std::string number = Trim(view.fixedText(row + 109, 65));
    // Subscribers without a number are dropped, so the list can be shorter than the row count.
    if (number.empty())
      continue;
    tStringList item;
    item.Add(number);
    item.Add(view.fixedText(row + 4, 101));
    item.Add(SubscriberAddress(view, row));
    list.Add(item.CommaText());
  }
  return result;
}

int32_t LookupCurrencies(tStringList& list) {
  return LookupNamedIds(PT_REQ_CURRENCIES, PT_RECSIZE_CURRENCIES, 45, 33, list);
}

int32_t LookupInputZones(tStringList& list) {
  return LookupNamedIds(PT_REQ_INPUT_ZONES, PT_RECSIZE_INPUT_ZONES, 269, 257, list);
}

int32_t ConvertNumberForZone(int32_t zone, std::string_view number, tZoneNumbers& numbers) {
  tRequestRecord record(PT_RECSIZE_CONVERT_NUMBER);
  BlockView& view = record.view();
  view.setI32(kFieldsAt, zone);
  view.setFixedText(56, 64, number);
  const int32_t result = Send(PT_REQ_CONVERT_NUMBER, record, 0);
  // Set before the result is checked, so after a failure or without a prefix match both hold the
  // number unchanged.
  numbers.first = std::string(number);
  numbers.third = std::string(number);
  if (result != 0)
    return result;
  const std::string prefix = view.fixedText(125, 64);
  // An empty prefix would match any number and put the replacements in front of all of it, so it
  // counts as no match.
  if (prefix.empty() || !StartsWith(number, prefix))
    return result;
  const std::string rest(number.substr(prefix.size()));
  // The replacements are not stored in member order: +263 goes to first, +332 to second, +194 to
  // third. Number "8123" with prefix "8" and "00" at +263 gives "00123" in first.
  numbers.first = view.fixedText(263, 64) + rest;
  numbers.second = view.fixedText(332, 64) + rest;
  numbers.third = view.fixedText(194, 64) + rest;
  return result;
}

} // namespace pt
