#pragma once
// Proxy of one of the host's connections.
//   CODE   NAME               SIZE  REQUEST / ANSWER                           DEFAULT
//   40002  hmGetConnState       13  +9 i32 state                               -1
//   40008  hmSetNearLimit       13  +9 i32 (1 when the talk is near its limit)
//   4000E  hmBreakConnection     -
#include <cstdint>

#include "frame/InternalClass.h"

namespace pt {

class tRMTConn : public tInternalClass {
public:
  explicit tRMTConn(uint32_t hostHandle) : tInternalClass(hostHandle) {}

  int32_t GetState();
  void SetNearLimit(bool nearLimit);
  void Break();
};

} // namespace pt
