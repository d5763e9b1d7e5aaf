/*
 * Checks how paths are split, how an extension is changed, how the running program finds its own
 * files, and how folders are created. The splitting cases are pure text and touch no disk, so one
 * table drives three functions, with further rows on Windows. The process tests depend on the name
 * of the test executable, and the folder tests work inside a temporary folder.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/Paths.h"

namespace pt {
namespace {

// One input path and the three results expected for it. In each row folder and name joined give
// back the path, so the folder part keeps its closing separator.
struct PathCase {
  const char* path;
  const char* folder;
  const char* name;
  const char* withIni;
};

class PathPartsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathPartsTest, SplitsAndChangesExtension) {
  const PathCase& c = GetParam();
  EXPECT_EQ(ExtractFilePath(c.path), c.folder);
  EXPECT_EQ(ExtractFileName(c.path), c.name);
  EXPECT_EQ(ChangeFileExt(c.path, ".ini"), c.withIni);
}

// The rows fix the edges: without a dot the extension is appended, of several dots only the last
// counts ("b.tar.gz" becomes "b.tar.ini"), a bare name has an empty folder part, and a path ending
// in a slash has an empty name, which leaves just ".ini".
INSTANTIATE_TEST_SUITE_P(
    Paths, PathPartsTest,
    ::testing::Values(PathCase{"/opt/host/pt-host", "/opt/host/", "pt-host", "/opt/host/pt-host.ini"},
                      PathCase{"/opt/host/host.exe", "/opt/host/", "host.exe", "/opt/host/host.ini"},
                      // A dot in a folder is not an extension.
                      PathCase{"/opt/v1.2/pt-host", "/opt/v1.2/", "pt-host", "/opt/v1.2/pt-host.ini"},
                      PathCase{"/a/b.tar.gz", "/a/", "b.tar.gz", "/a/b.tar.ini"},
                      PathCase{"pt-host", "", "pt-host", "pt-host.ini"},
                      PathCase{"/a/b/", "/a/b/", "", "/a/b/.ini"}));

#ifdef _WIN32
// Windows takes either slash, and a drive's colon ends a folder part too.
INSTANTIATE_TEST_SUITE_P(WindowsPaths, PathPartsTest,
                         ::testing::Values(PathCase{"Z:\\host\\pt_Dorvan.dll", "Z:\\host\\", "pt_Dorvan.dll",
                                                    "Z:\\host\\pt_Dorvan.ini"},
                                           PathCase{"Z:\\v1.2/host\\pt-host.exe", "Z:\\v1.2/host\\",
                                                    "pt-host.exe", "Z:\\v1.2/host\\pt-host.ini"},
                                           PathCase{"C:\\a.b\\host", "C:\\a.b\\", "host",
                                                    "C:\\a.b\\host.ini"},
                                           PathCase{"C:name.dll", "C:", "name.dll", "C:name.ini"}));
#endif

TEST(ProcessPathsTest, ExecutableAndItsIniFile) {
  const std::string executable = ExecutablePath();
  ASSERT_FALSE(executable.empty());
  EXPECT_TRUE(test::FsPath(executable).is_absolute()) << executable;
  // The suffix macro must be a string literal, as it is joined to the name at compile time.
  // Renaming the test program means changing this line and the next.
  EXPECT_EQ(ExtractFileName(executable), "test_platform" PT_EXECUTABLE_SUFFIX);
  EXPECT_EQ(ExecutableIniPath(), ExtractFilePath(executable) + "test_platform.ini");
}

TEST(ProcessPathsTest, OwnModuleIsTheFileHoldingThisCode) {
  // The platform layer is linked statically into this test executable.
  EXPECT_EQ(OwnModulePath(), ExecutablePath());
}

TEST(CreateFoldersTest, MakesEveryMissingParent) {
  test::TempFolder temp;
  // The closing slash is deliberate: it must not count as one more, nameless folder.
  const std::string nested = temp / "a/b/c/";
  EXPECT_TRUE(CreateFolders(nested));
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(CreateFolders(nested)) << "an existing folder counts as created";
}

TEST(CreateFoldersTest, FailsWhereAFileIsInTheWayOrNoFolderIsNamed) {
  test::TempFolder temp;
  test::WriteFileBytes(temp / "file", "x");
  // An existing folder counts as success, but an existing file of that name must not, neither as
  // the last part nor as a parent.
  EXPECT_FALSE(CreateFolders(temp / "file"));
  EXPECT_FALSE(CreateFolders(temp / "file/sub"));
  EXPECT_FALSE(CreateFolders(""));
}

} // namespace
} // namespace pt
