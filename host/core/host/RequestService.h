#pragma once
// The host's request service (hmRequest): each record goes to the tariff or the directory
// handler of its number and comes back filled in. The record's layout is in Requests.h.

#include "core/host/HostServices.h"
#include "core/protocol/Requests.h"
#include "frame/Block.h"

namespace pthost {

class Host;

// Answers one record in place: the handler's fields, then its status and result.
RequestOutcome ServeRecord(RequestContext& context, pt::BlockView& record);

// The hmRequest block: the record and its size (ServiceBlocks.h).
ServiceOutcome ServeRequest(Host& host, pt::BlockView& block);

} // namespace pthost
