/*
 * Checks that appending creates the file, keeps its bytes as they are and does not create a
 * missing folder.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/Files.h"

namespace pt {
namespace {

TEST(AppendToFileTest, CreatesThenAppendsBytesUnchanged) {
  test::TempFolder temp;
  const std::string path = temp / "out.log";
  // The explicit length of 7 keeps the NUL byte, where a plain literal would end.
  EXPECT_TRUE(AppendToFile(path, std::string("one\r\n\0\xC7", 7)));
  EXPECT_TRUE(AppendToFile(path, "two\n"));
  EXPECT_EQ(test::ReadFileBytes(path), std::string("one\r\n\0\xC7two\n", 11));
}

TEST(AppendToFileTest, FailsWithoutItsFolder) {
  test::TempFolder temp;
  EXPECT_FALSE(AppendToFile(temp / "missing/out.log", "x"));
  EXPECT_FALSE(std::filesystem::exists(temp / "missing"));
}

} // namespace
} // namespace pt
