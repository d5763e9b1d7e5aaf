// Saved histories found by fuzzing the packed form.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "blank/BlankHistory.h"
#include "rtl/Codec.h"
#include "rtl/DateTime.h"

namespace pt {
namespace {

using Lines = std::vector<std::string>;

Lines SavedLines(const std::string& name) {
  std::ifstream file(std::string(PT_TEST_DATA_DIR) + "/fuzz/" + name, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::string text = FromAnsi(bytes);
  Lines lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

Lines Packed(const tBlankHistory& history) {
  Lines packed;
  history.Pack(packed);
  return packed;
}

// An hour before 1899-12-30 (year "\x12" "024" reads as 24): its entries lay a day off and
// an hour early, and packing them again moved them once more.
TEST(BlankHistoryRegression, HourBeforeDayZeroKeepsItsEntriesInThatHour) {
  const Lines saved = SavedLines("history_hour_before_1899.txt");
  ASSERT_EQ(saved.size(), 2u);
  tBlankHistory history;
  history.Unpack(saved);
  ASSERT_EQ(history.Count(), 1);
  tBlankHistory::Entry entry;
  ASSERT_TRUE(history.GetEntry(0, entry));
  EXPECT_DOUBLE_EQ(entry.time, EncodeDateTime(24, 2, 29, 23, 59, 59));
  EXPECT_EQ(entry.text, "59eap day");

  const Lines packed = Packed(history);
  EXPECT_EQ(packed, (Lines{"H0024022923", "I595959eap day"}));
  tBlankHistory reread;
  reread.Unpack(packed);
  EXPECT_EQ(Packed(reread), packed);
}

// The first day of the calendar after midnight: the hour line encoded, but formatting its
// hour back failed, and unpacking ended the process with an uncaught conversion error.
TEST(BlankHistoryRegression, FirstDayOfTheCalendarAfterMidnightPacksBack) {
  const Lines saved = SavedLines("history_first_day_after_midnight.txt");
  tBlankHistory history;
  history.Unpack(saved);
  EXPECT_EQ(history.Count(), 0);
  history.Unpack({saved[0], "I3015first day"});
  ASSERT_EQ(history.Count(), 1);
  EXPECT_EQ(history.Line(0), "00010101093015|first day");
  EXPECT_EQ(Packed(history), (Lines{"H0001010109", "I3015first day"}));
}

} // namespace
} // namespace pt
