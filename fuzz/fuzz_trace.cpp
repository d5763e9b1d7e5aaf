// pt-host's trace of the blocks a module sends it (and of the answers in the blocks it sends
// the module): any block of any size with any code decodes by the message catalog without
// reading outside the block, and the trace writes it as people's text and as JSON lines.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include "core/protocol/MessageCatalog.h"
#include "core/protocol/Trace.h"

namespace {

using namespace pthost;

// The host's own clock, not the module's: the same for every message.
const DateTime kClockTime = EncodeDateTime(2024, 1, 31, 9, 30, 5);

// A block exactly as large as its size field says, as a module hands it over; its bytes
// from the input.
std::vector<uint8_t> Block(FuzzedDataProvider& data) {
  const uint32_t size = data.ConsumeIntegralInRange<uint32_t>(4, 70000);
  std::vector<uint8_t> block = data.ConsumeBytes<uint8_t>(size);
  block.resize(size);
  std::memcpy(block.data(), &size, sizeof size);
  return block;
}

const MessageLayout* Layout(FuzzedDataProvider& data, bool toModule) {
  static const std::vector<uint32_t> outbound = OutboundCodes();
  const uint32_t code = toModule || data.ConsumeBool() ? data.ConsumeIntegral<uint32_t>()
                                                       : outbound[data.ConsumeIntegralInRange<size_t>(0, outbound.size() - 1)];
  return toModule ? InboundMessage(code) : OutboundMessage(code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  Trace trace;
  for (int message = 0; message < 4 && data.remaining_bytes() > 0; ++message) {
    const bool toModule = data.ConsumeBool();
    const MessageLayout* layout = Layout(data, toModule);
    const uint32_t handle = data.ConsumeIntegral<uint32_t>();
    std::vector<uint8_t> block = Block(data);
    const auto blockSize = static_cast<uint32_t>(block.size());
    const uint32_t code = layout ? layout->code : 0;
    const size_t entry = trace.Begin(kClockTime, toModule, handle, code,
                                     layout ? DecodeFields(layout->request, block.data(), blockSize) : Json::object());
    trace.End(entry, data.ConsumeBool(), data.ConsumeIntegral<int32_t>(),
              layout ? DecodeFields(layout->answer, block.data(), blockSize) : Json::object(),
              data.ConsumeRandomLengthString(16));
  }
  std::ostringstream text;
  trace.WriteText(text);
  std::ostringstream lines;
  trace.WriteJsonLines(lines);
  return 0;
}
