#pragma once
// Request records of a side's tariff service. Same framing as the session's
// records (48-byte header, zero fill, fixed texts with their zero inside).
// All times in these records are cut to the whole second by the caller.

#include "frame/Block.h"
#include "rtl/DateTime.h"
#include "tariff/TariffRecord.h"

#include <cstdint>
#include <string>

namespace pt {

// Answer integers that every request refreshing the talk limit returns; the
// first two are kept but not used.
struct tServiceLimits {
  std::int32_t kept1 = 0;
  std::int32_t kept2 = 0;
  std::int32_t maxSeconds = 0;
};

// ---- 30: create the service, 1328 bytes --------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  side
//       52     4  service type
//       56     8  time (date-time)
//       64    65  tariff number (text, 64)
//      133  1025  codes (text, 1024)
//     1162     4  call id
//     1166     4  answer: handle
//     1170     4  answer: tariff step, seconds
//     1174     8  answer: two kept integers
//     1182     4  answer: longest talk still allowed, seconds
//     1190    65  number (text, 64)
struct tCreateServiceQuery {
  std::int32_t side = 0;
  std::int32_t serviceType = 0;
  TDateTime time = 0;
  std::string tariffNumber;
  std::string codes;
  std::int32_t callId = 0;
  std::string number;
};
struct tCreatedService {
  std::int32_t handle = 0;
  std::int32_t tariffStep = 0;
  tServiceLimits limits;
};
tTariffRecord EncodeCreateService(const tCreateServiceQuery& query);
tCreatedService DecodeCreatedService(const BlockView& record);

// ---- 40: start the service, 1194 bytes ---------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  handle
//       52     8  start time (date-time): -1.0 when already connected
//       60     4  call id
//       64     4  0
//       68     8  time (date-time)
//       76     4  value
//       80    65  tariff number (text, 64)
//      149  1025  codes (text, 1024)
//     1178    12  answer: two kept integers, longest talk (seconds)
struct tStartServiceQuery {
  std::int32_t handle = 0;
  TDateTime startTime = 0;
  std::int32_t callId = 0;
  TDateTime time = 0;
  std::int32_t value = 0;
  std::string tariffNumber;
  std::string codes;
};
tTariffRecord EncodeStartService(const tStartServiceQuery& query);
tServiceLimits DecodeStartedService(const BlockView& record);

// ---- 50: update the service, 1146 bytes --------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  handle
//       52     4  seconds of talk
//       56     8  current time (date-time)
//       64     1  final flag
//       65     8  time of the last create or update (date-time)
//       73  1025  codes (text, 1024)
//     1102     4  extra value
//     1110    12  answer: two kept integers, longest talk (seconds)
//     1126     8  answer: running sum (money)
//     1134     4  answer: kept integer
//     1138     4  0
struct tUpdateServiceQuery {
  std::int32_t handle = 0;
  std::int32_t seconds = 0;
  TDateTime time = 0;
  bool final = false;
  TDateTime refTime = 0;
  std::string codes;
  std::int32_t extra = 0;
};
struct tUpdatedService {
  tServiceLimits limits;
  std::int64_t sum = 0;
  std::int32_t kept = 0;
};
tTariffRecord EncodeUpdateService(const tUpdateServiceQuery& query);
tUpdatedService DecodeUpdatedService(const BlockView& record);

// ---- 60: close the service, 1270 bytes ---------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  handle
//       52     4  seconds of talk
//       56     8  time (date-time)
//       64     4  reason
//       68     4  value
//       72  1025  codes (text, 1024)
//     1105     8  answer: running sum (money)
//     1113     4  answer: kept integer
//     1121     4  0
//     1129     8  the call's tariff value
//     1137     8  the call's tariff date-time
//     1145     4  the call's tariff integer
//     1149    16  zero
struct tServiceCounters {
  std::int64_t value = 0; // 8 bytes passed through unchanged
  TDateTime time = 0;
  std::int32_t integer = 0;
};
struct tCloseServiceQuery {
  std::int32_t handle = 0;
  std::int32_t seconds = 0;
  TDateTime time = 0;
  std::int32_t reason = 0;
  std::int32_t value = 0;
  std::string codes;
  tServiceCounters counters;
};
struct tClosedService {
  std::int64_t sum = 0;
  std::int32_t kept = 0;
};
tTariffRecord EncodeCloseService(const tCloseServiceQuery& query);
tClosedService DecodeClosedService(const BlockView& record);

} // namespace pt
