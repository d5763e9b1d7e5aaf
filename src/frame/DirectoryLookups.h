#pragma once
// Directory look-ups through the host's request service. Each sends a zero-filled record
// with key low -1; a result other than 0 is handed back unchanged and nothing is parsed.
//
// Settlements (request 300), key high = the blank's database index:
//   by code: 699 bytes; +48 fixed text 16: long-distance prefix + code; +181 0 (by code);
//            +185 1 row wanted; +189 193 rows offset; one 506-byte row at +193:
//            row +25 fixed text 129 names (comma-separated), +158/+243/+328/+413 fixed
//            texts 81: service numbers "(ВРМ", "(СПР", "(ТЕХ", "(НАЧ"; +498, +502 i32
//   by name: 16151 bytes; +48 fixed text 128: the name typed; +181 1 (by name); +185 100
//            rows wanted (answer: rows returned); +189 193; 101 rows of 158 bytes:
//            row +4 fixed text 17 code, +25 fixed text 129 names (comma list)
// Subscribers (305): 53297 bytes; +48 1; +52 fixed text 100 name; +466 100 rows wanted
//            (answer: rows); +470 474; 101 rows of 523: +4 fixed text 101 name,
//            +109 fixed text 65 number, +283 fixed 101 street, +388 fixed 11 house,
//            +403 fixed 11 flat
// Currencies (302): 4601 bytes; +48 100 rows wanted (answer: rows); +52 56; 101 rows of 45:
//            +4 i32 id, +8 fixed text 33 name
// Input zones (304): 27225 bytes; as currencies with rows of 269: +8 fixed text 257 name
// Number conversion (25): 401 bytes; +48 i32 zone; +56 fixed text 64 number; answer +125
//            prefix, +194/+263/+332 replacement prefixes (fixed texts 64)
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/StringList.h"

namespace pt {

struct tSettlementInfo {
  tStringList names;                         // upper case
  std::array<std::string, 4> serviceNumbers; // "(ВРМ", "(СПР", "(ТЕХ", "(НАЧ" in that order
  int32_t value1 = 0;
  int32_t value2 = 0; // the settlement value the blank keeps
};

int32_t LookupSettlementByCode(int32_t databaseIndex, std::string_view code, tSettlementInfo& settlement);
// Each entry is the comma text of the code followed by the matching names up to and
// including the entry's own name ("%" in the typed text matches every name).
int32_t LookupSettlementsByName(int32_t databaseIndex, std::string_view name, tStringList& list);
// Each entry is the comma text of number, name and address.
int32_t LookupSubscribersByName(int32_t databaseIndex, std::string_view name, tStringList& list);
// Upper-case names with their identifiers as objects.
int32_t LookupCurrencies(tStringList& list);
int32_t LookupInputZones(tStringList& list);

struct tZoneNumbers {
  std::string first;
  std::string second;
  std::string third;
};
// `numbers.second` keeps the value passed in unless the host's prefix matches.
int32_t ConvertNumberForZone(int32_t zone, std::string_view number, tZoneNumbers& numbers);

} // namespace pt
