// Change reports of a watched file: what counts as a change, and what asking costs.
#include "platform/FileWatch.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "SystemCalls.h"
#include "TempFolder.h"

namespace pt::test {
namespace {

TEST(FileWatchTest, ReportsEachChangeOfItsFileOnceAndNoOtherFile) {
  TempFolder folder;
  tFileWatch watch(folder / "pt_Dorvan.ini");
  EXPECT_TRUE(watch.MayHaveChanged()) << "the first question";
  EXPECT_FALSE(watch.MayHaveChanged());
  WriteFileBytes(folder / "other.ini", "x");
  EXPECT_FALSE(watch.MayHaveChanged()) << "another file";
  WriteFileBytes(folder / "pt_Dorvan.ini", "[pt_Dorvan.so]\r\n");
  EXPECT_TRUE(watch.MayHaveChanged()) << "written";
  EXPECT_FALSE(watch.MayHaveChanged()) << "reported once";
  std::filesystem::rename(folder / "other.ini", folder / "pt_Dorvan.ini");
  EXPECT_TRUE(watch.MayHaveChanged()) << "replaced";
  std::filesystem::remove(folder / "pt_Dorvan.ini");
  EXPECT_TRUE(watch.MayHaveChanged()) << "removed";
  EXPECT_FALSE(watch.MayHaveChanged());
}

// Creating a blank asks whether its INI file changed; while nothing changed, asking makes no
// read() (where the kernel offers no ring, one read a question is what it costs).
TEST(FileWatchTest, AskingWhileNothingChangedMakesNoReadCall) {
  TempFolder folder;
  tFileWatch watch(folder / "pt_Dorvan.ini");
  watch.MayHaveChanged();
  const ReadCallCounter counter;
  ASSERT_TRUE(counter.Available()) << "no /proc/self/io";
  constexpr int kQuestions = 1000;
  for (int i = 0; i < kQuestions; ++i)
    ASSERT_FALSE(watch.MayHaveChanged());
  const long reads = counter.Calls();
  if (KernelOffersRings()) {
    EXPECT_EQ(reads, 0);
  } else {
    EXPECT_LE(reads, kQuestions);
  }
  WriteFileBytes(folder / "pt_Dorvan.ini", "x");
  EXPECT_TRUE(watch.MayHaveChanged()) << "a change is still seen";
}

TEST(FileWatchTest, AChangeMadeByAnotherProcessIsSeen) {
  TempFolder folder;
  tFileWatch watch(folder / "pt_Dorvan.ini");
  watch.MayHaveChanged();
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    WriteFileBytes(folder / "pt_Dorvan.ini", "x");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(watch.MayHaveChanged());
  EXPECT_FALSE(watch.MayHaveChanged());
}

// A child process made by fork shares the parent's watches; it must still see a change.
TEST(FileWatchTest, AForkedChildStillSeesChanges) {
  TempFolder folder;
  tFileWatch watch(folder / "pt_Dorvan.ini");
  watch.MayHaveChanged();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WriteFileBytes(folder / "pt_Dorvan.ini", "x");
    _exit(watch.MayHaveChanged() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace pt::test
