/*
 * Checks that tTimeSeparatedFileLog takes its file from the clock: a folder for each day, a file
 * for each hour, side files in the same folder, and a lost line when the folder cannot be made.
 * The path is a date format pattern from MakeLogFilePattern, so the last test checks that folder
 * and module names pass through the formatting unchanged.
 */
#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "log/TimeSeparatedFileLog.h"
#include "rtl/DateTime.h"

namespace pt {
namespace {

class TimeSeparatedFileLogTest : public ::testing::Test {
protected:
  test::TempFolder temp_;
  // Constructed before the fake clock is in place. The expected names still hold because the file
  // name is worked out at each use and not in the constructor.
  tTimeSeparatedFileLog log_{MakeLogFilePattern(temp_.Path(), PT_MODULE_FILE_NAME)};
  ScopedFakeClock clock_{EncodeDateTime(2024, 5, 17, 13, 5, 0)};
};

TEST_F(TimeSeparatedFileLogTest, FileNamedByDayAndHourWithItsFolderCreated) {
  const std::string expected =
      temp_ / test::NativeSeparators("Logs/2024_05_17/13_" PT_MODULE_FILE_NAME ".log");
  // Asking for the name also creates the day's folder, which is why the folder is checked before
  // the first Write.
  EXPECT_EQ(log_.GetFileName(), expected);
  EXPECT_TRUE(std::filesystem::is_directory(temp_ / "Logs/2024_05_17"));
  EXPECT_TRUE(log_.Write("x"));
  EXPECT_EQ(test::ReadFileBytes(expected), "13:05:00.000 x\r\n");
}

TEST_F(TimeSeparatedFileLogTest, NewFileEveryHourAndNewFolderEveryDay) {
  // The last millisecond of an hour still belongs to that hour's file: 13:59:59.999 goes to 13_,
  // and 14:00:00.000 opens 14_.
  clock_.Set(EncodeDateTime(2024, 5, 17, 13, 59, 59, 999));
  EXPECT_TRUE(log_.Write("a"));
  clock_.Set(EncodeDateTime(2024, 5, 17, 14, 0, 0, 0));
  EXPECT_TRUE(log_.Write("b"));
  clock_.Set(EncodeDateTime(2024, 5, 17, 23, 59, 59, 999));
  EXPECT_TRUE(log_.Write("c"));
  // Midnight changes both parts of the path: folder 2024_05_18 and hour 00, written with two
  // digits.
  clock_.Set(EncodeDateTime(2024, 5, 18, 0, 0, 0, 0));
  EXPECT_TRUE(log_.Write("d"));

  EXPECT_EQ(test::ReadFileBytes(temp_ / "Logs/2024_05_17/13_" PT_MODULE_FILE_NAME ".log"),
            "13:59:59.999 a\r\n");
  EXPECT_EQ(test::ReadFileBytes(temp_ / "Logs/2024_05_17/14_" PT_MODULE_FILE_NAME ".log"),
            "14:00:00.000 b\r\n");
  EXPECT_EQ(test::ReadFileBytes(temp_ / "Logs/2024_05_17/23_" PT_MODULE_FILE_NAME ".log"),
            "23:59:59.999 c\r\n");
  EXPECT_EQ(test::ReadFileBytes(temp_ / "Logs/2024_05_18/00_" PT_MODULE_FILE_NAME ".log"),
            "00:00:00.000 d\r\n");
}

TEST_F(TimeSeparatedFileLogTest, SideFileInThatDaysFolder) {
  EXPECT_TRUE(log_.WriteTo("x", "ERR"));
  // The prefix goes before the hour in the file name, not before the folder.
  EXPECT_EQ(test::ReadFileBytes(temp_ / "Logs/2024_05_17/ERR_13_" PT_MODULE_FILE_NAME ".log"),
            "13:05:00.000 x\r\n");
}

TEST_F(TimeSeparatedFileLogTest, FolderThatCannotBeMadeLosesTheLine) {
  test::WriteFileBytes(temp_ / "Logs", "a file where the folder should be");
  // An empty name stands for "no file", and the writes then fail.
  EXPECT_EQ(log_.GetFileName(), "");
  EXPECT_FALSE(log_.Write("x"));
  EXPECT_FALSE(log_.WriteTo("x", "ERR"));
}

TEST(LogFilePatternTest, FolderAndModuleNameAreNeverReadAsDateTokens) {
  ScopedFakeClock clock(EncodeDateTime(2024, 5, 17, 13, 5, 0));
  // These names hold quotes and format letters such as HH, MM and YYYY. Read as tokens, HH would
  // turn into 13.
  for (const std::string name : {PT_MODULE_FILE_NAME, "a\"HH\"b'MM'.so", "\"\""}) {
    for (const std::string folder : {"/opt/YYYY MM DD/", "/opt/q\"NN\"/", "/opt/'s'/"}) {
      tTimeSeparatedFileLog log(MakeLogFilePattern(folder, name));
      // Formats the pattern directly, because GetFileName would try to create these folders under
      // /opt.
      EXPECT_EQ(FormatDateTime(log.Pattern(), Now()),
                folder + test::NativeSeparators("Logs/2024_05_17/13_") + name + ".log");
    }
  }
}

} // namespace
} // namespace pt
