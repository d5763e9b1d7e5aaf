// Replacing a whole file on Linux: a new file renamed over the old one, so that a process
// that opened the old one still reads it whole, the file keeps its permissions, and a
// watch of it reports the new version.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../TempFolder.h"
#include "platform/FileWatch.h"
#include "platform/Files.h"

namespace pt::test {
namespace {

TEST(WriteWholeFileTest, AReaderOfTheOldVersionReadsItWholeAndThePermissionsStay) {
  TempFolder temp;
  const std::string path = temp / "pt_Dorvan.ini";
  WriteFileBytes(path, "[pt_Dorvan.so]\r\nDorvanPhone=88001002030\r\n");
  const auto permissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                           std::filesystem::perms::group_read;
  std::filesystem::permissions(path, permissions);
  tFileWatch watch(path);
  ASSERT_TRUE(watch.MayHaveChanged()) << "the first question";
  ASSERT_FALSE(watch.MayHaveChanged());
  // A reader that opened the file before the write (another process's module) still reads
  // the whole old version: the new one is a new file, not the old one rewritten in place.
  std::ifstream reader(path, std::ios::binary);
  ASSERT_TRUE(WriteWholeFile(path, "[pt_Dorvan.so]\r\nDorvanPhone=\r\n"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()),
            "[pt_Dorvan.so]\r\nDorvanPhone=88001002030\r\n");
  EXPECT_EQ(ReadFileBytes(path), "[pt_Dorvan.so]\r\nDorvanPhone=\r\n");
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, permissions);
  EXPECT_TRUE(watch.MayHaveChanged()) << "the renamed file is the watched file's new version";
}

} // namespace
} // namespace pt::test
