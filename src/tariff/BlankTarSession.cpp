/*
 * Turns questions about an account, its services and its prices into tariff records, sends them
 * under the blank's database key and decodes the answers. Selecting an account empties both
 * one-entry caches, because their answers were priced for the account before it. The price and
 * duration questions round their time to the middle of the minute, and the two cached ones use
 * that time in their keys. Authorisation keeps its own state, which a refused attempt can withdraw
 * through a fresh reading of the account.
 */
#include "tariff/BlankTarSession.h"

#include "frame/HostLink.h"
#include "rtl/StringList.h"
#include "tariff/ServiceControl.h"
#include "tariff/TariffTime.h"

#include <pt/plugin_api.h>

#include <algorithm>

namespace pt {

namespace {

// With both halves -1 there is no database to ask: the Ask methods and Authorize then return
// without sending a request.
constexpr tDatabaseKey kNoDatabaseKey{-1, -1};
// A service type whose talk is priced without a called number.
constexpr std::int32_t kNumberlessServiceType = 14;

} // namespace

tBlankTarSession::tBlankTarSession(tRMTBlank& blank) : blank_(blank) {}

tBlankTarSession::~tBlankTarSession() = default;

tTariffOutcome tBlankTarSession::Send(std::int32_t number, tTariffRecord& record) {
  return SendTariffRequest(DatabaseKey(), number, record);
}

bool tBlankTarSession::SelectAccount(const tSelectAccountQuery& query) {
  // Emptied before the request, so a failed selection leaves no old prices either; the input zone
  // and account number change only on success.
  maxDurCache_.Clear();
  costCache_.Clear();
  tSelectAccountQuery sent = query;
  if (sent.time <= 0)
    sent.time = Now();
  tTariffRecord record = EncodeSelectAccount(sent);
  if (!Send(PT_REQ_TAR_SELECT_ACCOUNT, record).ok())
    return false;
  const tSelectedAccount account = DecodeSelectedAccount(record.view());
  inputZone_ = account.inputZone;
  accountNumber_ = account.accountNumber;
  return true;
}

bool tBlankTarSession::ReadAccount(std::span<std::uint8_t> buffer) {
  tTariffRecord& record = AccountRecord();
  const bool ok = Send(PT_REQ_TAR_READ_ACCOUNT, record).ok();
  if (!ok || buffer.data() == nullptr)
    return ok;
  const BlockView target(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
  if (!target.contains(0, sizeof(std::int32_t)))
    return true;
  // Read before the copy, which starts at offset 0 and overwrites this field. A negative capacity
  // counts as 0. With a capacity of 50 and a buffer of 80 bytes, at most 50 bytes are copied.
  const std::int32_t capacity = target.i32(0);
  const std::size_t count =
      std::min({static_cast<std::size_t>(std::max(capacity, 0)), std::size_t{record.size()}, buffer.size()});
  std::copy_n(record.bytes().begin(), count, buffer.begin());
  return true;
}

bool tBlankTarSession::ReadServiceList(std::int32_t blankTypeId, tStringList* list) {
  if (list == nullptr)
    return false;
  tTariffRecord record = EncodeServiceList(blankTypeId);
  if (!Send(PT_REQ_TAR_SERVICE_LIST, record).ok())
    return false;
  // Cleared only after a successful answer, so a failed request leaves the caller's list as it
  // was.
  list->Clear();
  for (const tServiceListEntry& entry : DecodeServiceList(record.view()))
    list->AddObject(entry.name, ServiceObjectValue(entry.code, ParseServiceControl(entry.control)));
  return true;
}

tTarSeconds tBlankTarSession::AskMaxDurationA(std::int32_t serviceType, const std::string& codes,
                                              std::int32_t side, std::int32_t callId,
                                              const std::string& number, TDateTime time) {
  const tDatabaseKey dbKey = DatabaseKey();
  if (dbKey == kNoDatabaseKey || (codes.empty() && number.empty()))
    return {};
  // The rounded time lets repeated questions within one minute match; a change in any other field
  // asks again.
  tMaxDurationKey key{serviceType, MiddleOfMinute(time), codes, number, callId, side};
  std::int32_t seconds = 0;
  if (const std::int32_t* cached = maxDurCache_.Find(key)) {
    seconds = *cached;
  } else {
    tTariffRecord record = EncodeMaxDurationA({serviceType, key.time, codes, number, side, callId});
    const tTariffOutcome outcome = SendTariffRequest(dbKey, PT_REQ_TAR_MAX_DURATION_A, record);
    // Set before the entry is stored or cleared, since neither touches it: a later cache hit
    // returns the error value of the request that filled the entry.
    maxDurCache_.SetError(outcome.error);
    if (outcome.ok())
      seconds = DecodeMaxDurationASeconds(record.view());
    // Only a positive answer is worth keeping: a refusal may pass once money arrives.
    if (seconds > 0)
      maxDurCache_.Store(std::move(key), seconds);
    else
      maxDurCache_.Clear();
  }
  return {seconds, maxDurCache_.Error()};
}

tTarSeconds tBlankTarSession::AskMaxDuration(std::int32_t serviceType, const tSideQuery& sideB,
                                             const tSideQuery& sideA, TDateTime time) {
  const tDatabaseKey dbKey = DatabaseKey();
  if (dbKey == kNoDatabaseKey || (!sideB.present() && !sideA.present()))
    return {};
  tTariffRecord record = EncodeMaxDuration({dbKey.low, serviceType, MiddleOfMinute(time), sideB, sideA});
  const tTariffOutcome outcome = SendTariffRequest(dbKey, PT_REQ_TAR_MAX_DURATION, record);
  return {outcome.ok() ? DecodeMaxDurationSeconds(record.view()) : 0, outcome.error};
}

tTarCost tBlankTarSession::AskCost(std::int32_t serviceType, const std::string& codes, std::int32_t side,
                                   std::int32_t seconds, std::int32_t callId, const std::string& number,
                                   TDateTime time) {
  const tDatabaseKey dbKey = DatabaseKey();
  if (dbKey == kNoDatabaseKey)
    return {kNoCost, std::nullopt};
  // A talk needs a positive length and a number, except for the numberless type. With 0 seconds
  // the question is still sent when there are codes to price, otherwise the cost is 0 without a
  // request.
  const bool talkToPrice = (!number.empty() || serviceType == kNumberlessServiceType) && seconds > 0;
  if (!talkToPrice && codes.empty())
    return {0, std::nullopt};
  tCostKey key{serviceType, MiddleOfMinute(time), codes, number, callId, seconds, side};
  // Stays the result when the request fails: -10000 is minus one currency unit, so it cannot be
  // mistaken for a free talk.
  std::int64_t cost = kNoCost;
  if (const std::int64_t* cached = costCache_.Find(key)) {
    cost = *cached;
  } else {
    tTariffRecord record = EncodeCost({serviceType, side, number, codes, callId, key.time, seconds});
    const tTariffOutcome outcome = SendTariffRequest(dbKey, PT_REQ_TAR_COST, record);
    costCache_.SetError(outcome.error);
    if (outcome.ok())
      cost = DecodeCost(record.view());
    // A cost of 0 is a valid answer and is kept, unlike a longest talk of 0 seconds.
    if (outcome.ok() && cost >= 0) {
      // The record carries negative seconds as 0, so the answer is filed under 0: a cost asked for
      // -5 seconds also answers a following question for 0.
      key.seconds = std::max(key.seconds, 0);
      costCache_.Store(std::move(key), cost);
    } else {
      costCache_.Clear();
    }
  }
  return {cost, costCache_.Error()};
}

std::int64_t tBlankTarSession::AskServicesCost(std::int32_t serviceType, const std::string& codes,
                                               std::int32_t value1, std::int32_t value2,
                                               const std::string& number, TDateTime time) {
  const tDatabaseKey dbKey = DatabaseKey();
  if (dbKey == kNoDatabaseKey || (number.empty() && codes.empty()))
    return 0;
  tTariffRecord record =
      EncodeServicesCost({dbKey.low, serviceType, MiddleOfMinute(time), number, codes, value1, value2});
  // A failed request gives 0, the same as a price of zero.
  return SendTariffRequest(dbKey, PT_REQ_TAR_SERVICES_COST, record).ok() ? DecodeServicesPrice(record.view())
                                                                         : 0;
}

tDatabaseKey tBlankTarSession::DatabaseKey() { return blank_.GetDatabaseKey(); }

std::int32_t tBlankTarSession::BaseIndex() { return blank_.GetBaseIndex(); }

std::string tBlankTarSession::AccountNumber() {
  return accountNumber_.empty() ? blank_.GetOwnPhone() : accountNumber_;
}

std::string tBlankTarSession::LastErrorText() {
  const std::int32_t code = blank_.GetTarErrorCode();
  return GetErrorText(BaseIndex(), code);
}

tTariffRecord& tBlankTarSession::AccountRecord() {
  if (!accountRecord_)
    accountRecord_.emplace(kAccountRecordSize);
  return *accountRecord_;
}

tTarAuthorization tBlankTarSession::Authorize(const tAuthorizeQuery& query) {
  const tDatabaseKey dbKey = DatabaseKey();
  if (dbKey == kNoDatabaseKey) {
    authState_ = kAuthNone;
    return {false, 0};
  }
  tTariffRecord record = EncodeAuthorize(query);
  const tTariffOutcome outcome = SendTariffRequest(dbKey, PT_REQ_TAR_AUTHORIZE, record);
  if (outcome.ok()) {
    authState_ = (query.flags & 1) != 0 ? kAuthViewOnly : kAuthActive;
    return {true, outcome.error};
  }
  constexpr std::uint8_t kAccountClass = 0x03;
  constexpr std::uint8_t kGeneralClass = 0xFF;
  const std::uint8_t errorClass = outcome.errorClass();
  // The account class always causes a new reading, the general class only when an earlier
  // authorisation could be lost. Other refusals leave the state as it was.
  if (errorClass == kAccountClass || (errorClass == kGeneralClass && authState_ != kAuthNone))
    ReReadAccountAfterRefusal();
  return {false, outcome.error};
}

void tBlankTarSession::ReReadAccountAfterRefusal() {
  // Replaces the record instead of reusing it, so nothing from the previous reading is sent or
  // kept. A successful reading leaves the earlier authorisation standing.
  accountRecord_.emplace(kAccountRecordSize);
  if (!Send(PT_REQ_TAR_READ_ACCOUNT, *accountRecord_).ok())
    authState_ = kAuthNone;
}

} // namespace pt
