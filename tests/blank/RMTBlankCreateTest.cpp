// A blank's saved state as the host's create command hands it over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlankTestBed.h"
#include "frame/Block.h"
#include "frame/MessageHandler.h"
#include "rtl/Codec.h"

namespace pt::test {
namespace {

// pmCreateBlank with the saved state right after the fixed fields.
Block CreateCommand(const std::string& stateUtf8) {
  // Converted before it is measured: a Cyrillic letter takes two bytes in UTF-8 but one in ANSI,
  // and both the block size and the length field count ANSI bytes.
  const std::string state = ToAnsi(stateUtf8);
  Block block(PT_MIN_pmCreateBlank + static_cast<uint32_t>(state.size()));
  BlockView& view = block.view();
  view.setI32(9, 77);  // host handle
  view.setI32(13, 0);  // session
  view.setI32(17, 12); // key low
  view.setI32(21, 3);  // key high
  view.setI32(25, static_cast<int32_t>(state.size()));
  view.setI32(29, PT_MIN_pmCreateBlank);
  view.copyIn(PT_MIN_pmCreateBlank, std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
  return block;
}

using CreateFromStateTest = BlankTest;

TEST_F(CreateFromStateTest, TheHostsCreateCommandLoadsTheSavedState) {
  // The hour line gives 2024-01-31 09h and the item adds 01:02, hence the stamp 20240131090102
  // below.
  Block block = CreateCommand("1=55\r\nH.Count=2\r\nH.0=H2024013109\r\nH.1=I0102Создан\r\n");
  int32_t result = -1;
  EXPECT_TRUE(DefaultMessageHandler(0, pmCreateBlank, block.data(), &result));
  EXPECT_EQ(result, PT_OK);
  // On success the command leaves the new blank's handle at offset 33, and the object manager
  // finds the blank by it.
  auto* blank = dynamic_cast<tRMTBlank*>(ObjectManager()->FindBlank(block.view().u32(33)));
  ASSERT_NE(blank, nullptr);
  ASSERT_EQ(blank->History().Count(), 1);
  EXPECT_EQ(blank->History().Line(0), "20240131090102|Создан");
}

// The hour line reads as month 13, which makes unpacking the history throw; the handler must turn
// that into an error code.
TEST_F(CreateFromStateTest, AMalformedHourLineFailsTheCreationAndRegistersNothing) {
  Block block = CreateCommand("1=55\r\nH.Count=2\r\nH.0=H2024133109\r\nH.1=I0000x\r\n");
  // Counted beforehand, so that a half-created blank left in the manager would be noticed.
  const int entries = ObjectManager()->Count();
  int32_t result = -1;
  EXPECT_FALSE(DefaultMessageHandler(0, pmCreateBlank, block.data(), &result));
  EXPECT_EQ(result, PT_ERR_CREATE_BLANK);
  EXPECT_EQ(block.view().i32(4), PT_ERR_CREATE_BLANK);
  EXPECT_EQ(block.view().u8(8), 0);
  EXPECT_EQ(block.view().u32(33), 0u);
  EXPECT_EQ(ObjectManager()->Count(), entries);
}

} // namespace
} // namespace pt::test
