#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "platform/Files.h"

namespace pt {
namespace {

TEST(AppendToFileTest, CreatesThenAppendsBytesUnchanged) {
  test::TempFolder temp;
  const std::string path = temp / "out.log";
  EXPECT_TRUE(AppendToFile(path, std::string("one\r\n\0\xC7", 7)));
  EXPECT_TRUE(AppendToFile(path, "two\n"));
  EXPECT_EQ(test::ReadFileBytes(path), std::string("one\r\n\0\xC7two\n", 11));
}

TEST(AppendToFileTest, FailsWithoutItsFolder) {
  test::TempFolder temp;
  EXPECT_FALSE(AppendToFile(temp / "missing/out.log", "x"));
  EXPECT_FALSE(std::filesystem::exists(temp / "missing"));
}

TEST(WriteWholeFileTest, ReplacesTheFileAtOnceAndLeavesNothingBeside) {
  test::TempFolder temp;
  const std::string path = temp / "pt_Dorvan.ini";
  test::WriteFileBytes(path, "[pt_Dorvan.so]\r\nDorvanPhone=88001002030\r\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  // A reader that opened the file before the write (another process's module) still reads
  // the whole old version: the new one is a new file, not the old one rewritten in place.
  std::ifstream reader(path, std::ios::binary);
  ASSERT_TRUE(WriteWholeFile(path, "[pt_Dorvan.so]\r\nDorvanPhone=\r\n"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()),
            "[pt_Dorvan.so]\r\nDorvanPhone=88001002030\r\n");
  EXPECT_EQ(test::ReadFileBytes(path), "[pt_Dorvan.so]\r\nDorvanPhone=\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(temp.Path()), std::filesystem::directory_iterator()),
      1);
  EXPECT_FALSE(WriteWholeFile(temp / "missing/pt_Dorvan.ini", "x"));
}

} // namespace
} // namespace pt
