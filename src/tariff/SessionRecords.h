#pragma once
// Request records of the tariff session: what the session sends to the tariff
// subsystem through the host's request service, and what it reads back.
// Every record starts with the 48-byte request header (filled by
// RequestService), is zero-filled with its size at 0, and carries texts as
// fixed texts of at most N characters plus a terminating zero.

#include "frame/Block.h"
#include "rtl/DateTime.h"
#include "tariff/TariffRecord.h"

#include <pt/plugin_api.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pt {

// ---- 5: select the paying account, 263 bytes ---------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     8  time (date-time)
//       56     4  call value 2
//       60     4  call id
//       64    33  caller number (text, 32)
//      101     4  host value
//      105     4  call value 1
//      109    65  call text (text, 64)
//      178     4  value
//      182     4  answer: input zone
//      190    65  answer: account number (text, 64)
struct tSelectAccountQuery {
  std::int32_t callId = 0;
  std::string callerNumber;
  std::int32_t value = 0;
  std::int32_t callValue1 = 0;
  std::int32_t hostValue = 0;
  std::int32_t callValue2 = 0;
  std::string callText;
  TDateTime time = 0;
};
struct tSelectedAccount {
  std::int32_t inputZone = -1;
  std::string accountNumber;
};
tTariffRecord EncodeSelectAccount(const tSelectAccountQuery& query);
tSelectedAccount DecodeSelectedAccount(const BlockView& record);

// ---- 20: authorise the account, 311 bytes with a PIN, 137 without -------
//   OFFSET  SIZE  DESCRIPTION
//       48     8  time (date-time)
//       56     4  flags: bit 0 set = view only
//       60     4  blank type identifier
//       64     1  0
//       97     4  0
//      109     4  key kind: 2 = PIN code, 4 = none
//      113     4  key length: 178 with a PIN, 4 without
//      117     4  key offset: 133
//      133   178  the PIN (text, 64) in a zeroed area; without a PIN 4 zero bytes
struct tAuthorizeQuery {
  TDateTime time = 0;
  std::int32_t flags = 0;
  std::int32_t blankTypeId = 0;
  std::optional<std::string> pin; // none: authorisation without a key
};
tTariffRecord EncodeAuthorize(const tAuthorizeQuery& query);

// ---- 21: read the account record, 109 bytes ----------------------------
// The session's own record is sent as it is; the account fields from 48 on
// belong to the account panel.
inline constexpr std::uint32_t kAccountRecordSize = PT_RECSIZE_TAR_ACCOUNT;

// ---- 31: price of the order's services, 1190 bytes ---------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  database key, low half
//       52     4  service type
//       56     8  time (date-time), middle of its minute
//       64    65  number (text, 64)
//      133  1025  codes (text, 1024)
//     1162     4  value 1
//     1166     4  value 2
//     1178     8  answer: price (money)
struct tServicesCostQuery {
  std::int32_t keyLow = 0;
  std::int32_t serviceType = 0;
  TDateTime time = 0;
  std::string number;
  std::string codes;
  std::int32_t value1 = 0;
  std::int32_t value2 = 0;
};
tTariffRecord EncodeServicesCost(const tServicesCostQuery& query);
std::int64_t DecodeServicesPrice(const BlockView& record);

// ---- 70: allowed services, 7660 bytes ----------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  blank type identifier
//       52     4  capacity, 100 entries; answer: number of entries
//       56     4  offset of the first entry: 60
//       60  7600  100 entries of 76 bytes, each zero-filled with 76 at its start
// Entry:
//        0     4  76
//        4     2  service code (unsigned)
//        8    13  service name (text, 12)
//       24    49  control text (text, 48)
struct tServiceListEntry {
  std::uint16_t code = 0;
  std::string name;
  std::string control;
};
tTariffRecord EncodeServiceList(std::int32_t blankTypeId);
// The answered entries; a count outside 0..100 is cut to the entries the
// record holds.
std::vector<tServiceListEntry> DecodeServiceList(const BlockView& record);

// ---- 71: longest talk of one side, 1174 bytes --------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  service type
//       52     8  time (date-time), middle of its minute
//       60  1025  codes (text, 1024)
//     1089    65  number (text, 64)
//     1158     4  side
//     1162     4  answer: seconds
//     1170     4  call id
struct tMaxDurationAQuery {
  std::int32_t serviceType = 0;
  TDateTime time = 0;
  std::string codes;
  std::string number;
  std::int32_t side = 0;
  std::int32_t callId = 0;
};
tTariffRecord EncodeMaxDurationA(const tMaxDurationAQuery& query);
std::int32_t DecodeMaxDurationASeconds(const BlockView& record);

// ---- 72: cost of a talk, 1206 bytes ------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  service type
//       52     4  side
//       56    65  number (text, 64)
//      125  1025  codes (text, 1024)
//     1162     4  1
//     1166     4  1
//     1170     4  call id
//     1174     4  1186, offset of the time
//     1178     4  1194, offset of the seconds
//     1182     4  1198, offset of the result
//     1186     8  time (date-time), middle of its minute
//     1194     4  seconds, negative sent as 0
//     1198     8  result: -10000 on the way in, the cost (money) on the way out
struct tCostQuery {
  std::int32_t serviceType = 0;
  std::int32_t side = 0;
  std::string number;
  std::string codes;
  std::int32_t callId = 0;
  TDateTime time = 0;
  std::int32_t seconds = 0;
};
inline constexpr std::int64_t kNoCost = -10000;
tTariffRecord EncodeCost(const tCostQuery& query);
std::int64_t DecodeCost(const BlockView& record);

// ---- 80: longest talk of both sides, 2300 bytes ------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  database key, low half
//       52     4  service type
//       56     8  time (date-time), middle of its minute
//       64     4  answer: seconds
//       72     4  number of side entries (1 or 2)
//       76     4  offset of the first side entry: 80
//       80  2220  side entries of 1110 bytes: side B first, then side A
// Side entry (zero-filled):
//        0     4  1110
//        4    65  number (text, 64)
//       73  1025  codes (text, 1024)
//     1102     4  side
//     1106     4  call id
struct tSideQuery {
  std::string number;
  std::string codes;
  std::int32_t side = 0;
  std::int32_t callId = 0;
  // A side without number and codes is not sent.
  bool present() const { return !number.empty() || !codes.empty(); }
};
struct tMaxDurationQuery {
  std::int32_t keyLow = 0;
  std::int32_t serviceType = 0;
  TDateTime time = 0;
  tSideQuery sideB;
  tSideQuery sideA;
};
tTariffRecord EncodeMaxDuration(const tMaxDurationQuery& query);
std::int32_t DecodeMaxDurationSeconds(const BlockView& record);

} // namespace pt
