/*
 * Maps the connection's operations to single host requests, with -1 as the state when the host
 * does not answer.
 */
#include "frame/RMTConn.h"

#include "frame/HostRequest.h"

#include <pt/plugin_api.h>

namespace pt {

int32_t tRMTConn::GetState() { return AskHostInt(Handle(), hmGetConnState, -1); }
void tRMTConn::SetNearLimit(bool nearLimit) { TellHost(Handle(), hmSetNearLimit, nearLimit ? 1 : 0); }
void tRMTConn::Break() { NotifyHost(Handle(), hmBreakConnection); }

} // namespace pt
