// Tariff request records, answered by the tariff engine. Offsets are from the start of
// the record; the header is described in Requests.h.
//
//  5 select account (263)   48 time  60 call id  64 caller number (32)
//                           answer: 182 input zone, 190 account number (64)
// 20 authorize (311/137)    56 flags (bit 0 = view only)  60 blank type  109 key kind
// 21 read account (109)     answer: 52 balance (money)  60 currency  64 account type
//                           68 last service known (byte)
// 30 service create (1328)  48 side  52 service type  56 time  64 tariff number (64)
//                           133 codes (1024)  1162 call id  1190 number (64)
//                           answer: 1166 handle  1170 step  1174, 1178 kept  1182 max seconds
// 31 services cost (1190)   133 codes (1024)  answer: 1178 price (money)
// 40 service start (1194)   48 handle  answer: 1178, 1182 kept  1186 max seconds
// 50 service update (1146)  48 handle  52 seconds  64 final flag  73 codes
//                           answer: 1110, 1114 kept  1118 max seconds  1126 sum (money)  1134 kept
// 60 service close (1270)   48 handle  52 seconds  56 time  64 reason
//                           answer: 1105 sum (money)  1113 kept
// 70 service list (7660)    48 blank type  52 capacity -> count  56 first entry offset
//                           entries of 76: 0 size  4 code (u16)  8 name (12)  24 control (48)
// 71 max duration A (1174)  52 time  60 codes  1089 number (64)  1158 side
//                           answer: 1162 seconds
// 72 cost (1206)            52 side  56 number (64)  125 codes  1186 time  1194 seconds
//                           answer: 1198 cost (money)
// 80 max duration (2300)    56 time  answer: 64 seconds  72 entry count  76 first entry offset
//                           entries of 1110: 4 number (64)  73 codes (1024)  1102 side

#include <pt/plugin_api.h>

#include <algorithm>
#include <string>

#include "core/store/Database.h"
#include "core/tariff/TariffEngine.h"
#include "core/tariff/TariffRequests.h"
#include "rtl/Codec.h"

namespace pthost {

namespace {

using pt::BlockView;

int64_t OrderOf(const BlockView& record) { return record.i32(kRecordKeyLow); }

// The last tariff error of an order, for the module's hmGetTarErrorCode.
RequestOutcome Remember(RequestContext& context, const BlockView& record, RequestOutcome outcome) {
  context.db.Prepare("UPDATE orders SET last_tariff_error = ?2 WHERE id = ?1")
      .Bind(1, OrderOf(record))
      .Bind(2, outcome.error)
      .Run();
  return outcome;
}

RequestOutcome SelectAccount(RequestContext& context, BlockView& record) {
  const std::string caller = record.fixedText(64, 32);
  record.setI32(182, context.hostZone);
  record.setFixedText(190, 64, caller);
  return {0, {{"caller", caller}}};
}

RequestOutcome Authorize(RequestContext& context, BlockView& record) {
  const bool viewOnly = (record.i32(56) & 1) != 0;
  const TariffAnswer<Account> account = context.tariffs.Authorize(OrderOf(record));
  Json details = {{"viewOnly", viewOnly}};
  if (account.ok())
    details["account"] = account.value.pin;
  return Remember(context, record, {account.error, details});
}

RequestOutcome ReadAccount(RequestContext& context, BlockView& record) {
  const TariffAnswer<Account> account = context.tariffs.AccountOf(OrderOf(record));
  if (!account.ok())
    return Remember(context, record, {account.error, {}});
  record.setI64(52, account.value.balance);
  record.setI32(60, account.value.currency);
  record.setI32(64, account.value.type);
  record.setU8(68, 0);
  return Remember(context, record, {0, {{"balance", FormatMoney(account.value.balance)}}});
}

std::string TariffNumber(const BlockView& record, uint32_t tariffNumber, uint32_t number) {
  const std::string text = record.fixedText(tariffNumber, 64);
  return text.empty() ? record.fixedText(number, 64) : text;
}

RequestOutcome ServiceCreate(RequestContext& context, BlockView& record) {
  const std::string number = TariffNumber(record, 64, 1190);
  const int side = record.i32(48);
  const TariffAnswer<ServiceState> service =
      context.tariffs.CreateService(OrderOf(record), side, number, context.now, record.fixedText(133, 1024));
  Json details = {{"side", side == 2 ? "A" : "B"}, {"tariffNumber", number}};
  if (service.ok()) {
    record.setI32(1166, service.value.handle);
    record.setI32(1170, service.value.step);
    record.setI32(1182, service.value.maxSeconds);
    details["service"] = service.value.handle;
    details["maxSeconds"] = service.value.maxSeconds;
  }
  return Remember(context, record, {service.error, details});
}

RequestOutcome ServicesCost(RequestContext& context, BlockView& record) {
  const std::string codes = record.fixedText(133, 1024);
  const TariffAnswer<Money> price = context.tariffs.ServicesCost(codes);
  if (price.ok())
    record.setI64(1178, price.value);
  return Remember(context, record, {price.error, {{"codes", codes}, {"price", FormatMoney(price.value)}}});
}

RequestOutcome ServiceStart(RequestContext& context, BlockView& record) {
  const TariffAnswer<ServiceState> service = context.tariffs.StartService(record.i32(48));
  if (service.ok())
    record.setI32(1186, service.value.maxSeconds);
  return Remember(context, record,
                  {service.error, {{"service", record.i32(48)}, {"maxSeconds", service.value.maxSeconds}}});
}

RequestOutcome ServiceUpdate(RequestContext& context, BlockView& record) {
  const int seconds = record.i32(52);
  const TariffAnswer<ServiceState> service =
      context.tariffs.UpdateService(record.i32(48), seconds, record.fixedText(73, 1024));
  if (service.ok()) {
    record.setI32(1118, service.value.maxSeconds);
    record.setI64(1126, service.value.sum);
  }
  return Remember(context, record,
                  {service.error,
                   {{"service", record.i32(48)},
                    {"seconds", seconds},
                    {"sum", FormatMoney(service.value.sum)},
                    {"maxSeconds", service.value.maxSeconds}}});
}

RequestOutcome ServiceClose(RequestContext& context, BlockView& record) {
  const int seconds = record.i32(52);
  const TariffAnswer<ServiceState> service =
      context.tariffs.CloseService(record.i32(48), seconds, context.now);
  if (service.ok())
    record.setI64(1105, service.value.sum);
  return Remember(context, record,
                  {service.error,
                   {{"service", record.i32(48)},
                    {"seconds", seconds},
                    {"reason", record.i32(64)},
                    {"sum", FormatMoney(service.value.sum)}}});
}

// The control text the module reads: "!" and a priority, else the flag characters.
std::string ControlText(int priority, int flags) {
  if (priority > 0)
    return "!" + std::to_string(priority);
  std::string control;
  if ((flags & 1) != 0)
    control += '@';
  if ((flags & 2) != 0)
    control += '^';
  if ((flags & 4) != 0)
    control += '~';
  return control;
}

RequestOutcome ServiceList(RequestContext& context, BlockView& record) {
  constexpr uint32_t kEntrySize = 76;
  const int32_t capacity = record.i32(52);
  const int32_t first = record.i32(56);
  Statement query = context.db.Prepare("SELECT code, name, priority, flags FROM services ORDER BY code");
  int32_t count = 0;
  while (count < capacity && query.Step()) {
    const uint32_t at = static_cast<uint32_t>(first) + static_cast<uint32_t>(count) * kEntrySize;
    BlockView entry = record.sub(at, kEntrySize);
    entry.setU32(0, kEntrySize);
    entry.setU16(4, static_cast<uint16_t>(query.Int(0)));
    entry.setFixedText(8, 12, query.Text(1));
    entry.setFixedText(24, 48, ControlText(static_cast<int>(query.Int(2)), static_cast<int>(query.Int(3))));
    ++count;
  }
  record.setI32(52, count);
  return {0, {{"entries", count}}};
}

// The middle-of-minute time the module sends in price questions.
DateTime RequestTime(const BlockView& record, uint32_t offset, const RequestContext& context) {
  const DateTime time = record.f64(offset);
  return time > 0 ? time : context.now;
}

RequestOutcome MaxDurationA(RequestContext& context, BlockView& record) {
  const std::string number = record.fixedText(1089, 64);
  const TariffAnswer<int32_t> seconds =
      context.tariffs.MaxDuration(OrderOf(record), number, RequestTime(record, 52, context));
  record.setI32(1162, seconds.value);
  return Remember(context, record, {seconds.error, {{"number", number}, {"seconds", seconds.value}}});
}

RequestOutcome Cost(RequestContext& context, BlockView& record) {
  const std::string number = record.fixedText(56, 64);
  const int32_t seconds = record.i32(1194);
  const std::string codes = record.fixedText(125, 1024);
  const TariffAnswer<Money> cost =
      context.tariffs.Cost(OrderOf(record), number, seconds, RequestTime(record, 1186, context), codes);
  if (cost.ok())
    record.setI64(1198, cost.value);
  return Remember(
      context, record,
      {cost.error,
       {{"number", number}, {"seconds", seconds}, {"codes", codes}, {"cost", FormatMoney(cost.value)}}});
}

RequestOutcome MaxDuration(RequestContext& context, BlockView& record) {
  constexpr uint32_t kEntrySize = 1110;
  const int32_t count = record.i32(72);
  const int32_t first = record.i32(76);
  const DateTime at = RequestTime(record, 56, context);
  int32_t shortest = kUnlimitedSeconds;
  int32_t error = 0;
  Json numbers = Json::array();
  for (int32_t i = 0; i < count && error == 0; ++i) {
    const BlockView entry =
        record.sub(static_cast<uint32_t>(first) + static_cast<uint32_t>(i) * kEntrySize, kEntrySize);
    const std::string number = entry.fixedText(4, 64);
    numbers.push_back(number);
    const TariffAnswer<int32_t> seconds = context.tariffs.MaxDuration(OrderOf(record), number, at);
    error = seconds.error;
    shortest = std::min(shortest, seconds.value);
  }
  if (error != 0)
    shortest = 0;
  record.setI32(64, shortest);
  return Remember(context, record, {error, {{"numbers", numbers}, {"seconds", shortest}}});
}

} // namespace

RequestHandler TariffRequestHandler(int32_t number) {
  switch (number) {
  case PT_REQ_TAR_SELECT_ACCOUNT:
    return &SelectAccount;
  case PT_REQ_TAR_AUTHORIZE:
    return &Authorize;
  case PT_REQ_TAR_READ_ACCOUNT:
    return &ReadAccount;
  case PT_REQ_TAR_SERVICE_CREATE:
    return &ServiceCreate;
  case PT_REQ_TAR_SERVICES_COST:
    return &ServicesCost;
  case PT_REQ_TAR_SERVICE_START:
    return &ServiceStart;
  case PT_REQ_TAR_SERVICE_UPDATE:
    return &ServiceUpdate;
  case PT_REQ_TAR_SERVICE_CLOSE:
    return &ServiceClose;
  case PT_REQ_TAR_SERVICE_LIST:
    return &ServiceList;
  case PT_REQ_TAR_MAX_DURATION_A:
    return &MaxDurationA;
  case PT_REQ_TAR_COST:
    return &Cost;
  case PT_REQ_TAR_MAX_DURATION:
    return &MaxDuration;
  default:
    return nullptr;
  }
}

} // namespace pthost
