/*
 * Checks tFileLog by the exact bytes it leaves on disk: stamped and raw lines, side files named by
 * a prefix, the conversion to Windows-1251, the cut at 8191 bytes, and the false result when a
 * line cannot be stored. The fixture joins a log on a fixed path in a temporary folder with a fake
 * clock, so the time stamps can be compared literally.
 */
#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "log/FileLog.h"
#include "rtl/DateTime.h"

namespace pt {
namespace {

class FileLogTest : public ::testing::Test {
protected:
  // The order of the members matters: path_ is built from temp_ and log_ from path_.
  test::TempFolder temp_;
  std::string path_ = temp_ / "13_" PT_MODULE_FILE_NAME ".log";
  tFileLog log_{path_};
  ScopedFakeClock clock_{EncodeDateTime(2024, 5, 17, 13, 5, 7, 89)};
};

TEST_F(FileLogTest, StampedAndRawLinesAreAppended) {
  EXPECT_TRUE(log_.Write("first"));
  EXPECT_TRUE(log_.WriteRaw("second"));
  // Eleven hours after 13:05:07 it is 00:05:07 of the next day. The line still lands in the same
  // file, since this class keeps its fixed path and the stamp has no date.
  clock_.AdvanceSeconds(3600 * 11);
  EXPECT_TRUE(log_.Write("third"));
  EXPECT_EQ(test::ReadFileBytes(path_), "13:05:07.089 first\r\nsecond\r\n00:05:07.089 third\r\n");
}

TEST_F(FileLogTest, SideFilesSitBesideTheFile) {
  EXPECT_TRUE(log_.WriteTo("x", "ERR"));
  EXPECT_TRUE(log_.WriteRawTo("y", "ERR"));
  EXPECT_EQ(test::ReadFileBytes(temp_ / "ERR_13_" PT_MODULE_FILE_NAME ".log"), "13:05:07.089 x\r\ny\r\n");
  // Writing to a side file must not create the main file as well.
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(FileLogTest, LinesAreWindows1251) {
  EXPECT_TRUE(log_.WriteRaw("Тест ёЁ"));
  // ё and Ё (B8 and A8) lie outside the unbroken А to я range of Windows-1251, so a conversion by
  // a plain offset would fail here.
  EXPECT_EQ(test::ReadFileBytes(path_), "\xD2\xE5\xF1\xF2 \xB8\xA8\r\n");
}

struct CutCase {
  const char* name;
  std::string message;
  std::string expectedLine; // Windows-1251
};

class FileLogCutTest : public FileLogTest, public ::testing::WithParamInterface<CutCase> {};

// The limit includes the line end. 8190 bytes plus CR LF make 8192, so only the LF is lost, while
// a message of 10000 bytes loses both.
TEST_P(FileLogCutTest, AtMost8191BytesOfTheLine) {
  EXPECT_TRUE(log_.WriteRaw(GetParam().message));
  EXPECT_EQ(test::ReadFileBytes(path_), GetParam().expectedLine);
}

// 8189 message bytes + CR LF make exactly 8191.
INSTANTIATE_TEST_SUITE_P(
    Cut, FileLogCutTest,
    ::testing::Values(CutCase{"Long", std::string(10000, 'a'), std::string(8191, 'a')},
                      CutCase{"Fits", std::string(8189, 'a'), std::string(8189, 'a') + "\r\n"},
                      CutCase{"LosesLineFeed", std::string(8190, 'a'), std::string(8190, 'a') + "\r"},
                      // Counted in Windows-1251 bytes: 10000 UTF-8 bytes are 5000 here.
                      CutCase{"CyrillicCountsOneByte",
                              [] {
                                std::string text;
                                for (int i = 0; i < 5000; ++i)
                                  text += "ж";
                                return text;
                              }(),
                              std::string(5000, '\xE6') + "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs once, without a parameter, so it must not call GetParam.
TEST_F(FileLogCutTest, StampCountsTowardsTheCut) {
  EXPECT_TRUE(log_.Write(std::string(10000, 'a')));
  // The stamp with its space takes 13 bytes, which leaves 8178 for the message and none for CR LF.
  EXPECT_EQ(test::ReadFileBytes(path_), "13:05:07.089 " + std::string(8191 - 13, 'a'));
}

TEST(FileLogFailureTest, NoFileNameOrNoFolderLosesTheLine) {
  test::TempFolder temp;
  tFileLog unnamed;
  EXPECT_FALSE(unnamed.Write("x"));
  EXPECT_FALSE(unnamed.WriteRaw("x"));
  // Without a file there is no side file either (not even one in the working folder).
  EXPECT_FALSE(unnamed.WriteTo("x", "ERR"));
  EXPECT_FALSE(unnamed.WriteRawTo("x", "ERR"));
  // "ERR_" is the name that a prefix in front of an empty file name would give.
  EXPECT_FALSE(std::filesystem::exists("ERR_"));

  // tFileLog does not create the missing folder, so neither the file nor its side file can be
  // opened.
  tFileLog homeless(temp / "missing/13_" PT_MODULE_FILE_NAME ".log");
  EXPECT_FALSE(homeless.Write("x"));
  EXPECT_FALSE(homeless.WriteTo("x", "ERR"));
}

} // namespace
} // namespace pt
