#pragma once
// The host's request service (hmRequest): a request record travels in the block
// (ServiceBlocks.h) and comes back filled in.
//
// Request record header:
//   OFFSET  SIZE  DESCRIPTION
//        0     4  record size (at least 48)
//        4     4  request number
//       12     4  wait limit
//       16     4  database key, low half (the order's record number; -1 in look-ups)
//       20     4  database key, high half (base index)
//       24     4  status: 1 on the way in, the host's error value on the way out
//       28     4  result: 3 on the way in, 0 = success on the way out
//       48     -  request fields (see TariffRequests.cpp and DirectoryRequests.cpp)

#include <cstdint>
#include <string>

#include "core/base/VirtualClock.h"
#include "core/protocol/Trace.h"
#include "frame/Block.h"

namespace pthost {

class Database;
class TariffEngine;

constexpr uint32_t kRecordNumber = 4;
constexpr uint32_t kRecordKeyLow = 16;
constexpr uint32_t kRecordKeyHigh = 20;
constexpr uint32_t kRecordStatus = 24;
constexpr uint32_t kRecordResult = 28;
constexpr uint32_t kRecordFields = 48;

// What one request handler answers: the error value (0 = success) and decoded fields.
struct RequestOutcome {
  int32_t error = 0;
  Json details = Json::object();
};

// What a request handler may use of the host.
struct RequestContext {
  Database& db;
  TariffEngine& tariffs;
  DateTime now;
  int32_t hostZone;
  std::string longDistancePrefix;
};

using RequestHandler = RequestOutcome (*)(RequestContext&, pt::BlockView& record);

} // namespace pthost
