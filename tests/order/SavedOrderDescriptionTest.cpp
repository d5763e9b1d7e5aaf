// The line a saved order gives the host's lists: its parties, type and category or top service,
// and no line for a state that creating a blank refuses.
#include "order/SavedOrderDescription.h"

#include <gtest/gtest.h>

#include <string>

#include "blank/BlankHistory.h"
#include "order/CategoryList.h"
#include "order/DorvanMTF.h"
#include "order/OrderFixture.h"
#include "rtl/Codec.h"

namespace pt::test {
namespace {

struct DescriptionCase {
  const char* name;
  const char* state;
  const char* description;
};

class DescribeSavedTest : public OrderTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescribeSavedTest, OneLineForTheHostsLists) {
  const std::string state = ToAnsi(GetParam().state);
  EXPECT_EQ(tDorvanMTF::DescribeSaved(reinterpret_cast<const uint8_t*>(state.data()),
                                      static_cast<int32_t>(state.size())),
            GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescribeSavedTest,
    ::testing::Values(
        // The line is padded to 40 characters before " |" and the type.
        DescriptionCase{"InService", "5=Москва\r\n6=495\r\n7=1234567\r\n12=3334455\r\n19=84951234567\r\n",
                        "3334455  -> Москва (1234567)             |Внеш.ДРВ"},
        DescriptionCase{"ArchivedTalkNumbers",
                        "99.-1=5\r\n5=Москва\r\n6=495\r\n7=1234567\r\n12=3334455\r\n18=999\r\n"
                        "19=84957654321\r\n61=Срочный\r\n",
                        "999      -> Москва (7654321)             |Внеш.ДРВ-Срочный"},
        DescriptionCase{"AnnulledOtherPrefix", "99.-1=6\r\n5=Тула\r\n6=4872\r\n19=0123\r\n",
                        "         -> 0123                         |Внеш.ДРВ"},
        DescriptionCase{"DamagedHistory", "H.Count=1\r\nH.0=H2024139999\r\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A list shows a saved blank without building its history, and still refuses exactly the
// states the load refuses.
TEST_F(OrderTest, ADescriptionIsRefusedExactlyWhenTheLoadIs) {
  const std::string fields = "5=Тула\r\n7=222\r\n12=111\r\n";
  const struct {
    const char* history;
    bool refused;
  } cases[] = {
      {"H.Count=1\r\nH.0=H2024139999\r\n", true},
      {"H.0=H2024139999\r\nH.Count=1\r\n", true},                     // count after its items
      {"H.Count=2\r\nh.1=H2024139999\r\n", true},                     // another spelling
      {"H.Count=1\r\nH.0=I0000x\r\nH.1=H2024139999\r\n", false},      // beyond the count
      {"H.Count=1\r\nH.0=H2024013110\r\nh.0=H2024139999\r\n", false}, // a later duplicate
      {"H.Count=2\r\nH.01=H2024139999\r\n", false},                   // not an item's key
      {"H.Count=x\r\nH.0=H2024139999\r\n", false},                    // no count
      {"H.Count=2\r\nH.0=I0000x\r\nH.1=HABCD139999\r\n", false},      // unreadable, skipped
      {"H.Count=3\r\nH.0=H2024013110\r\nH.1=I0000x\r\nH.2=H2024139999\r\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.history);
    const std::string state = ToAnsi(fields + c.history);
    const std::string description = tDorvanMTF::DescribeSaved(reinterpret_cast<const uint8_t*>(state.data()),
                                                              static_cast<int32_t>(state.size()));
    tDorvanMTF blank(0, 0, -1, -1);
    bool loadRefused = false;
    try {
      blank.LoadFromAnsi(state);
    } catch (const tHistoryError&) {
      loadRefused = true;
    }
    EXPECT_EQ(loadRefused, c.refused);
    EXPECT_EQ(description.empty(), c.refused) << description;
  }
}

TEST_F(OrderTest, DescriptionNamesACategoryAboveTheOrdinaryOne) {
  CategoryList().SetCommaText(",Срочная");
  const auto describe = [](const std::string& text) {
    const std::string state = ToAnsi(text);
    return tDorvanMTF::DescribeSaved(reinterpret_cast<const uint8_t*>(state.data()),
                                     static_cast<int32_t>(state.size()));
  };
  const std::string line = "111      -> Тула (222)";
  const std::string padded = line + std::string(40 - 22, ' ') + " |Внеш.ДРВ";
  EXPECT_EQ(describe("4=1\r\n5=Тула\r\n7=222\r\n12=111\r\n61=Срочный\r\n"), padded + "-Срочная");
  EXPECT_EQ(describe("4=0\r\n5=Тула\r\n7=222\r\n12=111\r\n61=Срочный\r\n"), padded + "-Срочный");
  EXPECT_EQ(describe("4=2\r\n5=Тула\r\n7=222\r\n12=111\r\n"), padded);
  CategoryList().Clear();
}

} // namespace
} // namespace pt::test
