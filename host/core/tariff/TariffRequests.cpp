// Tariff request records, answered by the tariff engine. Offsets count from the start of
// the record (its header is in Requests.h); "text N" is a fixed text of at most N
// characters and a terminating zero. Only the fields the host reads or answers are named.

#include <pt/plugin_api.h>

#include <algorithm>
#include <string>

#include "core/store/Database.h"
#include "core/tariff/TariffEngine.h"
#include "core/tariff/TariffRequests.h"

namespace pthost {

namespace {

using pt::BlockView;

// ---- 5: select account, 263 bytes ------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       64    33  caller number (text 32)
//      182     4  answer: input zone
//      190    65  answer: account number (text 64)
constexpr uint32_t kSelectCaller = 64;
constexpr uint32_t kSelectZone = 182;
constexpr uint32_t kSelectAccount = 190;

// ---- 20: authorize, 311 bytes with a PIN, 137 without ----------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       56     4  flags: bit 0 set = view only
constexpr uint32_t kAuthorizeFlags = 56;

// ---- 21: read account, 109 bytes -------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       52     8  answer: balance (money)
//       60     4  answer: currency
//       64     4  answer: account type
//       68     1  answer: non-zero when a last service is known
constexpr uint32_t kAccountBalance = 52;
constexpr uint32_t kAccountCurrency = 60;
constexpr uint32_t kAccountType = 64;
constexpr uint32_t kAccountLastServiceKnown = 68;

// ---- 30: service create, 1328 bytes ----------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  side: 2 = A, 0 = B
//       64    65  tariff number (text 64)
//      133  1025  codes (text 1024)
//     1190    65  number (text 64), priced when the tariff number is empty
//     1166     4  answer: service handle
//     1170     4  answer: tariff step
//     1182     4  answer: longest talk, seconds
constexpr uint32_t kCreateSide = 48;
constexpr uint32_t kCreateTariffNumber = 64;
constexpr uint32_t kCreateCodes = 133;
constexpr uint32_t kCreateNumber = 1190;
constexpr uint32_t kCreateHandle = 1166;
constexpr uint32_t kCreateStep = 1170;
constexpr uint32_t kCreateMaxSeconds = 1182;

// ---- 31: services cost, 1190 bytes -----------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//      133  1025  codes (text 1024)
//     1178     8  answer: price (money)
constexpr uint32_t kServicesCodes = 133;
constexpr uint32_t kServicesPrice = 1178;

// ---- 40, 50, 60: service start (1194), update (1146), close (1270) ---------------------
//   OFFSET  SIZE  DESCRIPTION
//       48     4  service handle
//       52     4  seconds (update, close)
//       64     4  reason (close)
//       73  1025  codes (text 1024; update)
//     1186     4  answer of start: longest talk, seconds
//     1118     4  answer of update: longest talk, seconds
//     1126     8  answer of update: sum (money)
//     1105     8  answer of close: sum (money)
constexpr uint32_t kServiceHandle = 48;
constexpr uint32_t kServiceSeconds = 52;
constexpr uint32_t kCloseReason = 64;
constexpr uint32_t kUpdateCodes = 73;
constexpr uint32_t kStartMaxSeconds = 1186;
constexpr uint32_t kUpdateMaxSeconds = 1118;
constexpr uint32_t kUpdateSum = 1126;
constexpr uint32_t kCloseSum = 1105;

// ---- 70: service list, 7660 bytes ------------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       52     4  capacity in entries; answer: number of entries
//       56     4  offset of the first entry
// Entry, 76 bytes:
//        0     4  76
//        4     2  service code (unsigned)
//        8    13  service name (text 12)
//       24    49  control text (text 48)
constexpr uint32_t kListCount = 52;
constexpr uint32_t kListFirst = 56;
constexpr uint32_t kListEntrySize = 76;
constexpr uint32_t kListEntryCode = 4;
constexpr uint32_t kListEntryName = 8;
constexpr uint32_t kListEntryControl = 24;

// ---- 71: longest talk of one side, 1174 bytes ------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       52     8  time (date-time)
//     1089    65  number (text 64)
//     1162     4  answer: seconds
constexpr uint32_t kOneSideTime = 52;
constexpr uint32_t kOneSideNumber = 1089;
constexpr uint32_t kOneSideSeconds = 1162;

// ---- 72: cost of a talk, 1206 bytes ----------------------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       56    65  number (text 64)
//      125  1025  codes (text 1024)
//     1186     8  time (date-time)
//     1194     4  seconds
//     1198     8  answer: cost (money)
constexpr uint32_t kCostNumber = 56;
constexpr uint32_t kCostCodes = 125;
constexpr uint32_t kCostTime = 1186;
constexpr uint32_t kCostSeconds = 1194;
constexpr uint32_t kCostResult = 1198;

// ---- 80: longest talk of both sides, 2300 bytes ----------------------------------------
//   OFFSET  SIZE  DESCRIPTION
//       56     8  time (date-time)
//       64     4  answer: seconds
//       72     4  number of side entries
//       76     4  offset of the first side entry
// Side entry, 1110 bytes:
//        4    65  number (text 64)
constexpr uint32_t kBothTime = 56;
constexpr uint32_t kBothSeconds = 64;
constexpr uint32_t kBothCount = 72;
constexpr uint32_t kBothFirst = 76;
constexpr uint32_t kSideEntrySize = 1110;
constexpr uint32_t kSideNumber = 4;

constexpr uint32_t kNumberChars = 64;
constexpr uint32_t kCodesChars = 1024;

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
  const std::string caller = record.fixedText(kSelectCaller, 32);
  record.setI32(kSelectZone, context.hostZone);
  record.setFixedText(kSelectAccount, kNumberChars, caller);
  return {0, {{"caller", caller}}};
}

RequestOutcome Authorize(RequestContext& context, BlockView& record) {
  const bool viewOnly = (record.i32(kAuthorizeFlags) & 1) != 0;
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
  record.setI64(kAccountBalance, account.value.balance);
  record.setI32(kAccountCurrency, account.value.currency);
  record.setI32(kAccountType, account.value.type);
  record.setU8(kAccountLastServiceKnown, 0);
  return Remember(context, record, {0, {{"balance", FormatMoney(account.value.balance)}}});
}

std::string TariffNumber(const BlockView& record, uint32_t tariffNumber, uint32_t number) {
  const std::string text = record.fixedText(tariffNumber, kNumberChars);
  return text.empty() ? record.fixedText(number, kNumberChars) : text;
}

RequestOutcome ServiceCreate(RequestContext& context, BlockView& record) {
  const std::string number = TariffNumber(record, kCreateTariffNumber, kCreateNumber);
  const int side = record.i32(kCreateSide);
  const TariffAnswer<ServiceState> service = context.tariffs.CreateService(
      OrderOf(record), side, number, context.now, record.fixedText(kCreateCodes, kCodesChars));
  Json details = {{"side", side == 2 ? "A" : "B"}, {"tariffNumber", number}};
  if (service.ok()) {
    record.setI32(kCreateHandle, service.value.handle);
    record.setI32(kCreateStep, service.value.step);
    record.setI32(kCreateMaxSeconds, service.value.maxSeconds);
    details["service"] = service.value.handle;
    details["maxSeconds"] = service.value.maxSeconds;
  }
  return Remember(context, record, {service.error, details});
}

RequestOutcome ServicesCost(RequestContext& context, BlockView& record) {
  const std::string codes = record.fixedText(kServicesCodes, kCodesChars);
  const TariffAnswer<Money> price = context.tariffs.ServicesCost(codes);
  if (price.ok())
    record.setI64(kServicesPrice, price.value);
  return Remember(context, record, {price.error, {{"codes", codes}, {"price", FormatMoney(price.value)}}});
}

RequestOutcome ServiceStart(RequestContext& context, BlockView& record) {
  const TariffAnswer<ServiceState> service = context.tariffs.StartService(record.i32(kServiceHandle));
  if (service.ok())
    record.setI32(kStartMaxSeconds, service.value.maxSeconds);
  return Remember(
      context, record,
      {service.error, {{"service", record.i32(kServiceHandle)}, {"maxSeconds", service.value.maxSeconds}}});
}

RequestOutcome ServiceUpdate(RequestContext& context, BlockView& record) {
  const int seconds = record.i32(kServiceSeconds);
  const TariffAnswer<ServiceState> service = context.tariffs.UpdateService(
      record.i32(kServiceHandle), seconds, record.fixedText(kUpdateCodes, kCodesChars));
  if (service.ok()) {
    record.setI32(kUpdateMaxSeconds, service.value.maxSeconds);
    record.setI64(kUpdateSum, service.value.sum);
  }
  return Remember(context, record,
                  {service.error,
                   {{"service", record.i32(kServiceHandle)},
                    {"seconds", seconds},
                    {"sum", FormatMoney(service.value.sum)},
                    {"maxSeconds", service.value.maxSeconds}}});
}

RequestOutcome ServiceClose(RequestContext& context, BlockView& record) {
  const int seconds = record.i32(kServiceSeconds);
  const TariffAnswer<ServiceState> service =
      context.tariffs.CloseService(record.i32(kServiceHandle), seconds, context.now);
  if (service.ok())
    record.setI64(kCloseSum, service.value.sum);
  return Remember(context, record,
                  {service.error,
                   {{"service", record.i32(kServiceHandle)},
                    {"seconds", seconds},
                    {"reason", record.i32(kCloseReason)},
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
  const int32_t capacity = record.i32(kListCount);
  const int32_t first = record.i32(kListFirst);
  Statement query = context.db.Prepare("SELECT code, name, priority, flags FROM services ORDER BY code");
  int32_t count = 0;
  while (count < capacity && query.Step()) {
    const uint32_t at = static_cast<uint32_t>(first) + static_cast<uint32_t>(count) * kListEntrySize;
    BlockView entry = record.sub(at, kListEntrySize);
    entry.setU32(0, kListEntrySize);
    entry.setU16(kListEntryCode, static_cast<uint16_t>(query.Int(0)));
    entry.setFixedText(kListEntryName, 12, query.Text(1));
    entry.setFixedText(kListEntryControl, 48,
                       ControlText(static_cast<int>(query.Int(2)), static_cast<int>(query.Int(3))));
    ++count;
  }
  record.setI32(kListCount, count);
  return {0, {{"entries", count}}};
}

// The middle-of-minute time the module sends in price questions.
DateTime RequestTime(const BlockView& record, uint32_t offset, const RequestContext& context) {
  const DateTime time = record.f64(offset);
  return time > 0 ? time : context.now;
}

RequestOutcome MaxDurationA(RequestContext& context, BlockView& record) {
  const std::string number = record.fixedText(kOneSideNumber, kNumberChars);
  const TariffAnswer<int32_t> seconds =
      context.tariffs.MaxDuration(OrderOf(record), number, RequestTime(record, kOneSideTime, context));
  record.setI32(kOneSideSeconds, seconds.value);
  return Remember(context, record, {seconds.error, {{"number", number}, {"seconds", seconds.value}}});
}

RequestOutcome Cost(RequestContext& context, BlockView& record) {
  const std::string number = record.fixedText(kCostNumber, kNumberChars);
  const int32_t seconds = record.i32(kCostSeconds);
  const std::string codes = record.fixedText(kCostCodes, kCodesChars);
  const TariffAnswer<Money> cost =
      context.tariffs.Cost(OrderOf(record), number, seconds, RequestTime(record, kCostTime, context), codes);
  if (cost.ok())
    record.setI64(kCostResult, cost.value);
  return Remember(
      context, record,
      {cost.error,
       {{"number", number}, {"seconds", seconds}, {"codes", codes}, {"cost", FormatMoney(cost.value)}}});
}

RequestOutcome MaxDuration(RequestContext& context, BlockView& record) {
  const int32_t count = record.i32(kBothCount);
  const int32_t first = record.i32(kBothFirst);
  const DateTime at = RequestTime(record, kBothTime, context);
  int32_t shortest = kUnlimitedSeconds;
  int32_t error = 0;
  Json numbers = Json::array();
  for (int32_t i = 0; i < count && error == 0; ++i) {
    const BlockView entry =
        record.sub(static_cast<uint32_t>(first) + static_cast<uint32_t>(i) * kSideEntrySize, kSideEntrySize);
    const std::string number = entry.fixedText(kSideNumber, kNumberChars);
    numbers.push_back(number);
    const TariffAnswer<int32_t> seconds = context.tariffs.MaxDuration(OrderOf(record), number, at);
    error = seconds.error;
    shortest = std::min(shortest, seconds.value);
  }
  if (error != 0)
    shortest = 0;
  record.setI32(kBothSeconds, shortest);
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
