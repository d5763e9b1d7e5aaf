// The host's answers to the module's service calls, asked directly: every code of the
// protocol has a handler, an unknown one is refused and noted, and no answer is written
// beyond the block's size.
#include <gtest/gtest.h>

#include <pt/plugin_api.h>

#include <vector>

#include "core/store/Store.h"
#include "core/host/Host.h"
#include "core/host/HostServices.h"
#include "core/protocol/MessageCatalog.h"
#include "frame/Block.h"

namespace pthost {
namespace {

class HostServicesTest : public ::testing::Test {
protected:
  HostServicesTest() : host_(db_, PT_FAKE_MODULE_QUIET, EncodeDateTime(2024, 1, 31, 10, 0, 0)) {}

  // Serves `code` into a block of `size` bytes followed by guard bytes; the guard must
  // stay untouched whatever is answered.
  std::pair<uint8_t, pt::Block> Ask(uint32_t handle, uint32_t code, uint32_t size,
                                    void (*fill)(pt::BlockView&) = nullptr) {
    // The guard is real memory of the same allocation, so a write past the end changes a 0xA5 byte
    // and is reported with its position. An overrun longer than 64 bytes would leave the guard.
    constexpr uint32_t kGuard = 64;
    pt::Block memory(size + kGuard);
    memory.view().fill(size, kGuard, 0xA5);
    // Serve receives a bare pointer, so this first field is how the host learns the block's size.
    memory.view().setU32(0, size);
    // The fill function sees the block without the guard, so its writes belong within the stated
    // size.
    pt::BlockView block(memory.data(), size);
    if (fill != nullptr)
      fill(block);
    int32_t result = -1;
    const uint8_t served = host_.Serve(handle, code, memory.data(), &result);
    for (uint32_t i = size; i < size + kGuard; ++i)
      EXPECT_EQ(memory.view().u8(i), 0xA5)
          << std::hex << code << " wrote beyond the block at " << std::dec << i;
    return {served, std::move(memory)};
  }

  std::unique_ptr<Database> store_ = OpenStore(":memory:");
  Database& db_ = *store_;
  Host host_;
};

// The fixed count makes a code added to or dropped from the list show up here; the loop then asks
// for a handler for each code listed.
TEST_F(HostServicesTest, EveryOutboundCodeHasItsHandler) {
  const std::vector<uint32_t> codes = OutboundCodes();
  EXPECT_EQ(codes.size(), 63u);
  for (const uint32_t code : codes)
    EXPECT_TRUE(HostServes(code)) << std::hex << code;
}

// The module sees the refusal as a 0 result; the reason is kept in the trace, where the newest
// entry is the last.
TEST_F(HostServicesTest, AnUnknownCodeIsNotServedAndNotedInTheTrace) {
  const auto [served, block] = Ask(0, 0x4242, 64);
  EXPECT_EQ(served, 0);
  const TraceEntry& entry = host_.GetTrace().Entries().back();
  EXPECT_FALSE(entry.ok);
  EXPECT_NE(entry.note.find("not served"), std::string::npos);
}

TEST_F(HostServicesTest, ABlockTooSmallForTheAnswerIsNotServedAndNotOverrun) {
  // A call's number is a fixed text of 128 characters at +13: 14 bytes have no room for it.
  const Call& call = host_.Phones().NewCall('A', "3451234", false, host_.Clock().Now());
  const auto [served, block] = Ask(call.handle, hmGetCallNumber, 14);
  EXPECT_EQ(served, 0);
  EXPECT_NE(host_.GetTrace().Entries().back().note.find("block too small"), std::string::npos);
}

TEST_F(HostServicesTest, HostParametersAnswerFromTheDatabaseAndTheRunsOverrides) {
  // The question has the parameter's number at +9 and a second value at +13, and the answer starts
  // at +17: a fixed text in this block, a 32-bit number in the next one.
  auto [served, block] = Ask(0, hmGetHostParam, PT_SIZE_hmGetHostParamText, [](pt::BlockView& view) {
    view.setI32(9, PT_PARAM_LONG_DISTANCE_PREFIX);
    view.setI32(13, 32768);
  });
  EXPECT_EQ(served, 1);
  EXPECT_EQ(block.view().fixedText(17, 16), "8");

  // An override belongs to this run and is what the module is answered from then on.
  host_.OverrideIntParam(PT_PARAM_AUTO_ARCHIVE, 1);
  auto [overridden, number] = Ask(0, hmGetHostParam, PT_SIZE_hmGetHostParamInt, [](pt::BlockView& view) {
    view.setI32(9, PT_PARAM_AUTO_ARCHIVE);
    view.setI32(13, 4);
  });
  EXPECT_EQ(overridden, 1);
  EXPECT_EQ(number.view().i32(17), 1);

  auto [unknown, none] = Ask(0, hmGetHostParam, PT_SIZE_hmGetHostParamInt, [](pt::BlockView& view) {
    view.setI32(9, 4711);
    view.setI32(13, 4);
  });
  EXPECT_EQ(unknown, 0) << "a parameter the host does not keep leaves the module its default";
}

TEST_F(HostServicesTest, CallsAnswerTheirStateAndNumbers) {
  // Held by reference, because the test changes the state in place and the host must answer from
  // the same object at the next question.
  Call& call = host_.Phones().NewCall('B', "88001002030", false, host_.Clock().Now());
  call.state = kCallAnswered;
  call.talkState = 2;
  const auto [letterServed, letter] = Ask(call.handle, hmGetCallLetter, PT_SIZE_CALL_VALUE);
  EXPECT_EQ(letter.view().u8(9), 'B');
  const auto [numberServed, number] = Ask(call.handle, hmGetCallNumber, PT_SIZE_CALL_TEXT);
  EXPECT_EQ(number.view().fixedText(13, 128), "88001002030");
  const auto [channelServed, channel] = Ask(call.handle, hmGetCallChannel, PT_SIZE_CALL_VALUE);
  EXPECT_EQ(channel.view().i32(9), call.channel);
  // The channel field itself is left as it was, so the -1 below comes from the state alone.
  call.state = kCallReleased;
  const auto [releasedServed, released] = Ask(call.handle, hmGetCallChannel, PT_SIZE_CALL_VALUE);
  EXPECT_EQ(released.view().i32(9), -1) << "a released call has no channel";
  // The question takes three numbers, at +9, +13 and +17, so the text of the answer begins at +21,
  // after the last of them.
  const auto [kindServed, kind] = Ask(0, hmGetChannelText, PT_SIZE_hmGetChannelText, [](pt::BlockView& view) {
    view.setI32(9, 1);
    view.setI32(13, 2);
    view.setI32(17, 32768);
  });
  EXPECT_EQ(kindServed, 1);
  EXPECT_EQ(kind.view().fixedText(21, 16), "МГЛ");
  EXPECT_EQ(Ask(0x999, hmGetCallState, PT_SIZE_CALL_VALUE).first, 0) << "an unknown call";
}

// The code's top byte is 3, the error class that a refused authorization also carries in its
// request record. The host looks the text up, so the module needs no wording of its own.
TEST_F(HostServicesTest, TariffErrorTextsComeFromTheDatabase) {
  const auto [served, block] = Ask(0, hmGetErrorText, PT_SIZE_hmGetErrorText, [](pt::BlockView& view) {
    view.setI32(9, 0);
    view.setI32(13, 0x03000002);
  });
  EXPECT_EQ(served, 1);
  EXPECT_EQ(block.view().fixedText(17, 1024), "Счёт заблокирован.");
}

} // namespace
} // namespace pthost
