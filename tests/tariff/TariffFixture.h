#pragma once
// What the tariff tests share: a minimal concrete blank, and a host that
// answers tariff request records by request number and keeps every record it
// received.

#include "support/TestHost.h"
#include "blank/RMTBlank.h"
#include "frame/BlankClass.h"
#include "frame/Block.h"
#include "rtl/DateTime.h"

#include <pt/plugin_api.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace pt::test {

class TariffTestBlank : public tRMTBlank {
public:
  static constexpr uint32_t kHostHandle = 0x4711;

  // The creation key is the blank's database key until it is cleared.
  TariffTestBlank(int32_t keyHigh, int32_t keyLow) : tRMTBlank(kHostHandle, 0, keyHigh, keyLow) {}

  const tBlankClass& Class() const override {
    static const tBlankClass descriptor{12, "test", nullptr, nullptr, nullptr, nullptr, nullptr};
    return descriptor;
  }
};

// A copy of a request record as the host received or answered it.
class ReceivedRecord {
public:
  explicit ReceivedRecord(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  BlockView view() { return BlockView(bytes_.data(), static_cast<uint32_t>(bytes_.size())); }
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }

private:
  std::vector<uint8_t> bytes_;
};

class TariffHost {
public:
  // Fills the answer fields of a received record (offsets as in the record).
  using Fill = std::function<void(BlockView& record)>;

  // Answers request `number` with result 0 and the given error value.
  void Answer(int32_t number, Fill fill = {}, int32_t error = 0) { Reply(number, 0, error, std::move(fill)); }
  // Answers request `number` with a refusal.
  void Refuse(int32_t number, int32_t result, int32_t error) { Reply(number, result, error, {}); }
  // Request `number` is not served.
  void Ignore(int32_t number) { replies_.erase(number); }

  // Every record of request `number` in the order received, as sent.
  std::vector<ReceivedRecord> Records(int32_t number) const;
  size_t Count(int32_t number) const { return Records(number).size(); }
  // Every message sent to the host, of any code.
  TestHost& Host() { return host_; }

private:
  struct Scripted {
    int32_t result;
    int32_t error;
    Fill fill;
  };
  void Reply(int32_t number, int32_t result, int32_t error, Fill fill);

  TestHost host_;
  std::map<int32_t, Scripted> replies_;
  bool installed_ = false;
};

// 15 March 2024 at the given time.
inline TDateTime At(int hour, int minute, int second, int ms = 0) {
  return EncodeDate(2024, 3, 15) + EncodeTime(hour, minute, second, ms);
}

} // namespace pt::test
