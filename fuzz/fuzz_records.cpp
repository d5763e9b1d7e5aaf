// The records the host fills in through its request service, as a host that keeps to their
// form but not to their contents answers them: every directory look-up and every tariff
// request goes out, and inside the callback the host writes the record back with its header
// in place, its row count and each row's size field as the layout has them (mostly), and
// the input's bytes in every field. The other host requests the look-ups make on the way
// get the input's bytes inside their block. Nothing may read or write outside a record.
#include <fuzzer/FuzzedDataProvider.h>

#include <pt/plugin_api.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "frame/BlankRequests.h"
#include "frame/DirectoryLookups.h"
#include "frame/Registration.h"
#include "rtl/StringList.h"
#include "tariff/ServiceRecords.h"
#include "tariff/SessionRecords.h"
#include "tariff/TariffRequest.h"

namespace {

using namespace pt;

constexpr uint32_t kRecordAt = 13;  // in the hmRequest block, after its size at +9
constexpr uint32_t kHeaderSize = 48;

// Where a look-up's answer has its rows: the count's offset, the first row, a row's size and
// how many rows there is room for.
struct RowLayout {
  int32_t number;
  uint32_t recordSize;
  uint32_t countAt;
  uint32_t rowsAt;
  uint32_t rowSize;
  uint32_t rows;
};
constexpr RowLayout kRowLayouts[] = {
    {PT_REQ_SETTLEMENTS, PT_RECSIZE_SETTLEMENT_BY_CODE, 185, 193, 506, 1},
    {PT_REQ_SETTLEMENTS, PT_RECSIZE_SETTLEMENTS_BY_NAME, 185, 193, 158, 101},
    {PT_REQ_SUBSCRIBERS, PT_RECSIZE_SUBSCRIBERS, 466, 474, 523, 101},
    {PT_REQ_CURRENCIES, PT_RECSIZE_CURRENCIES, 48, 56, 45, 101},
    {PT_REQ_INPUT_ZONES, PT_RECSIZE_INPUT_ZONES, 48, 56, 269, 101},
};

void PutU32(uint8_t* at, uint32_t value) { std::memcpy(at, &value, sizeof value); }
uint32_t GetU32(const uint8_t* at) {
  uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

FuzzedDataProvider* current = nullptr;

void FillRows(FuzzedDataProvider& data, uint8_t* record, const RowLayout& layout) {
  const uint32_t count = data.ConsumeIntegralInRange(0, 7) == 0 ? data.ConsumeIntegral<uint32_t>()
                                                                  : data.ConsumeIntegralInRange<uint32_t>(0, layout.rows);
  PutU32(record + layout.countAt, count);
  for (uint32_t row = 0; row < std::min(count, layout.rows) && data.remaining_bytes() > 0; ++row) {
    uint8_t* at = record + layout.rowsAt + row * layout.rowSize;
    const std::vector<uint8_t> fields = data.ConsumeBytes<uint8_t>(layout.rowSize - 4);
    std::copy(fields.begin(), fields.end(), at + 4);
    PutU32(at, layout.rowSize);
  }
}

// The record written back: the header as sent but for the host's status and result, then
// the fields, by the row layout when the request has one.
bool AnswerRequest(FuzzedDataProvider& data, uint8_t* block) {
  const uint32_t blockSize = GetU32(block);
  if (blockSize < kRecordAt + kHeaderSize) return false;
  uint8_t* record = block + kRecordAt;
  const uint32_t recordSize = std::min(GetU32(block + 9), blockSize - kRecordAt);
  if (recordSize < kHeaderSize) return false;
  const bool succeeds = data.ConsumeIntegralInRange(0, 7) != 0;
  PutU32(record + 24, succeeds ? 0 : data.ConsumeIntegral<uint32_t>());
  PutU32(record + 28, succeeds ? 0 : data.ConsumeIntegral<uint32_t>());
  const auto number = static_cast<int32_t>(GetU32(record + 4));
  const RowLayout* rows = nullptr;
  for (const RowLayout& layout : kRowLayouts)
    if (layout.number == number && layout.recordSize == recordSize) rows = &layout;
  if (rows) {
    FillRows(data, record, *rows);
  } else {
    const std::vector<uint8_t> fields = data.ConsumeBytes<uint8_t>(recordSize - kHeaderSize);
    std::copy(fields.begin(), fields.end(), record + kHeaderSize);
  }
  // How much of the record the host wrote back: mostly all of it.
  const uint32_t written = data.ConsumeIntegralInRange(0, 7) == 0 ? data.ConsumeIntegral<uint32_t>() : recordSize;
  PutU32(block + 9, written);
  return true;
}

uint8_t PT_CALL HostCallback(int32_t, uint32_t, uint32_t code, void* block, int32_t* resultOut) {
  FuzzedDataProvider& data = *current;
  auto* bytes = static_cast<uint8_t*>(block);
  bool served = true;
  if (code == hmRequest && bytes) {
    served = AnswerRequest(data, bytes);
  } else if (bytes && GetU32(bytes) > 9) {
    const std::vector<uint8_t> answer = data.ConsumeBytes<uint8_t>(data.ConsumeIntegralInRange<uint32_t>(0, GetU32(bytes) - 9));
    std::copy(answer.begin(), answer.end(), bytes + 9);
  }
  if (resultOut) *resultOut = served ? PT_OK : PT_ERR_NOT_HANDLED;
  return served ? 1 : 0;
}

std::string Text(FuzzedDataProvider& data) { return data.ConsumeRandomLengthString(80); }

// A tariff request sent as the plug-in sends it, and its answer read as the plug-in reads it.
template <class Decode>
void Tariff(int32_t number, tTariffRecord record, Decode decode) {
  if (SendTariffRequest({}, number, record).ok()) (void)decode(record.view());
}

// Each request as the plug-in sends it, its answer read as the plug-in reads it.
const std::function<void(FuzzedDataProvider&)> kRequests[] = {
    [](FuzzedDataProvider& data) {
      tSettlementInfo settlement;
      LookupSettlementByCode(data.ConsumeIntegralInRange(0, 15), Text(data), settlement);
    },
    [](FuzzedDataProvider& data) {
      tStringList list;
      LookupSettlementsByName(data.ConsumeIntegralInRange(0, 15), Text(data), list);
    },
    [](FuzzedDataProvider& data) {
      tStringList list;
      LookupSubscribersByName(data.ConsumeIntegralInRange(0, 15), Text(data), list);
    },
    [](FuzzedDataProvider&) {
      tStringList list;
      LookupCurrencies(list);
    },
    [](FuzzedDataProvider&) {
      tStringList list;
      LookupInputZones(list);
    },
    [](FuzzedDataProvider& data) {
      tZoneNumbers numbers{{}, Text(data), {}};
      ConvertNumberForZone(data.ConsumeIntegral<int32_t>(), Text(data), numbers);
    },
    [](FuzzedDataProvider& data) {
      tSelectAccountQuery query;
      query.callId = data.ConsumeIntegral<int32_t>();
      query.callerNumber = Text(data);
      Tariff(PT_REQ_TAR_SELECT_ACCOUNT, EncodeSelectAccount(query), DecodeSelectedAccount);
    },
    [](FuzzedDataProvider&) { Tariff(PT_REQ_TAR_SERVICES_COST, EncodeServicesCost({}), DecodeServicesPrice); },
    [](FuzzedDataProvider& data) {
      Tariff(PT_REQ_TAR_SERVICE_LIST, EncodeServiceList(data.ConsumeIntegral<int32_t>()), DecodeServiceList);
    },
    [](FuzzedDataProvider&) { Tariff(PT_REQ_TAR_MAX_DURATION_A, EncodeMaxDurationA({}), DecodeMaxDurationASeconds); },
    [](FuzzedDataProvider&) { Tariff(PT_REQ_TAR_COST, EncodeCost({}), DecodeCost); },
    [](FuzzedDataProvider&) { Tariff(PT_REQ_TAR_MAX_DURATION, EncodeMaxDuration({}), DecodeMaxDurationSeconds); },
    [](FuzzedDataProvider&) { Tariff(PT_REQ_TAR_SERVICE_CREATE, EncodeCreateService({}), DecodeCreatedService); },
    [](FuzzedDataProvider&) { Tariff(PT_REQ_TAR_SERVICE_START, EncodeStartService({}), DecodeStartedService); },
    [](FuzzedDataProvider&) { Tariff(PT_REQ_TAR_SERVICE_UPDATE, EncodeUpdateService({}), DecodeUpdatedService); },
    [](FuzzedDataProvider&) { Tariff(PT_REQ_TAR_SERVICE_CLOSE, EncodeCloseService({}), DecodeClosedService); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  PTRegistration().HostCallback = HostCallback;
  FuzzedDataProvider data(bytes, size);
  current = &data;
  for (int request = 0; request < 4 && data.remaining_bytes() > 0; ++request)
    kRequests[data.ConsumeIntegralInRange<size_t>(0, std::size(kRequests) - 1)](data);
  current = nullptr;
  return 0;
}
