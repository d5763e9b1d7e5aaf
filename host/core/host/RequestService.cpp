#include "core/host/RequestService.h"

#include <cstdio>
#include <cstdlib>

#include "core/directory/DirectoryRequests.h"
#include "core/host/Host.h"
#include "core/protocol/ServiceBlocks.h"
#include "core/tariff/TariffEngine.h"
#include "core/tariff/TariffRequests.h"

namespace pthost {

namespace {

struct UnknownRecord {};

bool TakenByAnotherSeat(Host& host, int64_t orderId) {
  const std::optional<OrderOwner> owner = host.Owners().OwnerOf(orderId);
  return owner && owner->token != host.Owners().Token();
}

} // namespace

RequestOutcome ServeRecord(RequestContext& context, pt::BlockView& record) {
  const int32_t number = record.i32(kRecordNumber);
  RequestHandler handler = TariffRequestHandler(number);
  if (handler == nullptr)
    handler = DirectoryRequestHandler(number);
  if (handler == nullptr)
    throw UnknownRecord{};
  const RequestOutcome outcome = handler(context, record);
  record.setI32(kRecordStatus, outcome.error);
  record.setI32(kRecordResult, outcome.error == 0 ? 0 : 1);
  return outcome;
}

ServiceOutcome ServeRequest(Host& host, pt::BlockView& block) {
  const uint32_t size = block.u32(blocks::kRequestSize);
  if (size < kRecordFields)
    return {false, Json::object(), "request record shorter than its header"};
  pt::BlockView record = block.sub(blocks::kRequestRecord, size);
  const int32_t number = record.i32(kRecordNumber);
  Json details = {{"record", RequestRecordName(number)}, {"number", number}};
  // At a workstation the operator types the PIN into the form: the order's account is the
  // one in the blank's state as it stands when the blank asks for its authorisation.
  if (number == PT_REQ_TAR_AUTHORIZE)
    host.TakeStateFromForm(record.i32(kRecordKeyLow));
  RequestContext context{host.Db(), host.Tariffs(), host.Clock().Now(),
                         std::atoi(host.Setting("host_zone").c_str()), LongDistancePrefix(host.Db())};
  RequestOutcome outcome;
  if (TariffRequestHandler(number) != nullptr && TakenByAnotherSeat(host, record.i32(kRecordKeyLow))) {
    // This seat lost the order (its heartbeat lapsed): the seat that took it over tariffs
    // it, and this one's talk is charged no more.
    outcome = {kUnknownOrder, {{"refused", "the order is served at another seat"}}};
    record.setI32(kRecordStatus, outcome.error);
    record.setI32(kRecordResult, 1);
  } else {
    try {
      outcome = ServeRecord(context, record);
    } catch (const UnknownRecord&) {
      return {false, details, "not served: unknown request record"};
    }
  }
  block.setU32(blocks::kRequestSize, size);
  for (const auto& [name, value] : outcome.details.items())
    details[name] = value;
  if (outcome.error != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(outcome.error));
    details["error"] = text;
  }
  return {true, details, {}};
}

} // namespace pthost
