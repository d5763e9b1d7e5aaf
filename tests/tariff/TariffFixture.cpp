/*
 * Scripts the host side of tariff requests: replies are kept by request number, and one hmRequest
 * handler looks them up when a record arrives. Reading back goes through the host's message log
 * instead, so unanswered requests are counted too.
 */
#include "tariff/TariffFixture.h"

namespace pt::test {

namespace {

constexpr uint32_t kRecordSizeField = 9;
constexpr uint32_t kRecordStart = 13;

// The record starts at byte 13 and its length is read from byte 9, so a 137-byte record needs a
// block of at least 150 bytes.
ReceivedRecord RecordOf(const std::vector<uint8_t>& block) {
  BlockView view(const_cast<uint8_t*>(block.data()), static_cast<uint32_t>(block.size()));
  const uint32_t size = view.u32(kRecordSizeField);
  const auto first = block.begin() + kRecordStart;
  return ReceivedRecord(std::vector<uint8_t>(first, first + size));
}

} // namespace

void TariffHost::Reply(int32_t number, int32_t result, int32_t error, Fill fill) {
  replies_[number] = {result, error, std::move(fill)};
  // The handler reads replies_ at call time, so later changes need no second Serve.
  if (installed_)
    return;
  installed_ = true;
  host_.Serve(hmRequest, [this](uint32_t, BlockView* block) {
    BlockView record = block->sub(kRecordStart, block->u32(kRecordSizeField));
    const auto reply = replies_.find(record.i32(4));
    if (reply == replies_.end())
      return false;
    record.setI32(24, reply->second.error);
    record.setI32(28, reply->second.result);
    // Runs last, so a fill may overwrite the error and result just set.
    if (reply->second.fill)
      reply->second.fill(record);
    return true;
  });
}

std::vector<ReceivedRecord> TariffHost::Records(int32_t number) const {
  std::vector<ReceivedRecord> records;
  for (const TestHost::Message& message : host_.MessagesWith(hmRequest)) {
    ReceivedRecord record = RecordOf(message.sent);
    if (record.view().i32(4) == number)
      records.push_back(std::move(record));
  }
  return records;
}

} // namespace pt::test
