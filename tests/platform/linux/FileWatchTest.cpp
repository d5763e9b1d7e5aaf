// Change reports of a watched file: what counts as a change, and what asking costs.
#include "platform/FileWatch.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "../SystemCalls.h"
#include "../TempFolder.h"

namespace pt::test {
namespace {

// A watch of a file in a folder of the test's own.
class FileWatchTest : public ::testing::Test {
protected:
  // The first question always answers "may have changed".
  void Settle() { ASSERT_TRUE(watch.MayHaveChanged()); }
  void Write() const { WriteFileBytes(folder / "pt_Dorvan.ini", "x"); }

  TempFolder folder;
  tFileWatch watch{folder / "pt_Dorvan.ini"};
};

TEST_F(FileWatchTest, ReportsEachChangeOfItsFileOnceAndNoOtherFile) {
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
TEST_F(FileWatchTest, AskingWhileNothingChangedMakesNoReadCall) {
  Settle();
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
  Write();
  EXPECT_TRUE(watch.MayHaveChanged()) << "a change is still seen";
}

// Runs the body in a child process made by fork; its exit code, -1 when it did not exit.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0)
    _exit(body());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

TEST_F(FileWatchTest, AChangeMadeByAnotherProcessIsSeen) {
  Settle();
  ASSERT_EQ(InChild([&] {
              Write();
              return 0;
            }),
            0);
  EXPECT_TRUE(watch.MayHaveChanged());
  EXPECT_FALSE(watch.MayHaveChanged());
}

// A child process made by fork shares the parent's watches; it must still see a change.
TEST_F(FileWatchTest, AForkedChildStillSeesChanges) {
  Settle();
  EXPECT_EQ(InChild([&] {
              Write();
              return watch.MayHaveChanged() ? 0 : 1;
            }),
            0);
}

} // namespace
} // namespace pt::test
