/*
 * Appends, whole-file writes, stamps and change watching run on real files in a temporary folder
 * that each test makes for itself. Most contents are written or read back through the standard
 * library's streams, so a mistake shared by the tested reader and writer can't hide itself. The
 * watch test depends on order: its first question is answered with yes whatever the file's state,
 * and a reported change is used up by the question that reports it.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "TempFolder.h"
#include "platform/FileWatch.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace pt {
namespace {

TEST(AppendToFileTest, CreatesThenAppendsBytesUnchanged) {
  test::TempFolder temp;
  const std::string path = temp / "out.log";
  // The explicit length of 7 carries the bytes past the embedded NUL, where a plain literal would
  // end after "\r\n". The append adds 4 more, hence 11 below.
  EXPECT_TRUE(AppendToFile(path, std::string("one\r\n\0\xC7", 7)));
  EXPECT_TRUE(AppendToFile(path, "two\n"));
  EXPECT_EQ(test::ReadFileBytes(path), std::string("one\r\n\0\xC7two\n", 11));
}

TEST(AppendToFileTest, FailsWithoutItsFolder) {
  test::TempFolder temp;
  // Appending creates a missing file but not a missing folder.
  EXPECT_FALSE(AppendToFile(temp / "missing/out.log", "x"));
  EXPECT_FALSE(std::filesystem::exists(temp / "missing"));
}

// Names outside any single-byte code page, and a path beyond the old 260-character limit of
// Windows: every file call takes them.
TEST(FilesTest, NonAsciiNamesAndLongPaths) {
  test::TempFolder temp;
  const std::string deep = temp / (std::string(120, 'd') + "/" + std::string(120, 'e') + "/Ёлка");
  for (const std::string& folder : {temp / "Тула", deep}) {
    SCOPED_TRACE(folder);
    ASSERT_TRUE(CreateFolders(folder));
    const std::string path = folder + "/файл.ini";
    EXPECT_TRUE(WriteWholeFile(path, "a=1"));
    EXPECT_TRUE(AppendToFile(path, "\r\nb=2"));
    EXPECT_EQ(ReadWholeFile(path), "a=1\r\nb=2");
    // A name garbled the same way on writing and reading would pass the round trip above; looking
    // it up through the standard library would not find it.
    EXPECT_TRUE(std::filesystem::exists(test::FsPath(path))) << "the file bears its own name";
    const std::optional<tFileStamp> stamp = FileStamp(path);
    ASSERT_TRUE(stamp.has_value());
    // 3 bytes written plus 5 appended; a translated line end would change the sum.
    EXPECT_EQ(stamp->size, 8u);
    EXPECT_FALSE(FileStamp(folder).has_value()) << "a folder has no stamp";
  }
  // Guards the test's own premise: the part below the temporary folder is 120 + 1 + 120 + 1 + 8 =
  // 250 bytes, so the folder's path must supply the rest.
  EXPECT_GT(deep.size(), 260u);
}

TEST(FilesTest, TheStampTellsVersionsApart) {
  test::TempFolder temp;
  const std::string path = temp / "stamped";
  EXPECT_FALSE(FileStamp(path).has_value());
  ASSERT_TRUE(WriteWholeFile(path, "one"));
  const std::optional<tFileStamp> first = FileStamp(path);
  // Growing from 3 to 4 bytes makes the versions differ in size even if both writes get the same
  // time.
  ASSERT_TRUE(AppendToFile(path, "+"));
  EXPECT_NE(FileStamp(path), first);
}

// The watch answers from the system's reports: a quiet folder costs no file call, and a
// write, a new file and a removal are each seen at the next question.
TEST(WatchedFileTest, QuietUntilTheFileChanges) {
  test::TempFolder temp;
  const std::string path = temp / "watched.ini";
  tFileWatch watch(path);
  EXPECT_TRUE(watch.MayHaveChanged()) << "the first question";
  // Taken after the first question, so whatever that one costs is not counted.
  const uint64_t calls = FileCallCount();
  EXPECT_FALSE(watch.MayHaveChanged());
  EXPECT_EQ(FileCallCount(), calls);

  test::WriteFileBytes(path, "created");
  EXPECT_TRUE(watch.MayHaveChanged());
  EXPECT_FALSE(watch.MayHaveChanged());
  test::WriteFileBytes(path, "written again");
  EXPECT_TRUE(watch.MayHaveChanged());
  std::filesystem::remove(test::FsPath(path));
  EXPECT_TRUE(watch.MayHaveChanged());
}

TEST(WriteWholeFileTest, ReplacesTheFileAndLeavesNothingBeside) {
  test::TempFolder temp;
  const std::string path = temp / "pt_Dorvan.ini";
  test::WriteFileBytes(path, "[pt_Dorvan.so]\r\nDorvanPhone=88001002030\r\n");
  ASSERT_TRUE(WriteWholeFile(path, "[pt_Dorvan.so]\r\nDorvanPhone=\r\n"));
  EXPECT_EQ(test::ReadFileBytes(path), "[pt_Dorvan.so]\r\nDorvanPhone=\r\n");
  // Counts the folder's entries: only the target may remain, with no helper file next to it.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(temp.Path()), std::filesystem::directory_iterator()),
      1);
  EXPECT_FALSE(WriteWholeFile(temp / "missing/pt_Dorvan.ini", "x"));
}

} // namespace
} // namespace pt
