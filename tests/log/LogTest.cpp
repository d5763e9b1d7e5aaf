/*
 * Covers the module's shared log through CreateLog, WriteLog and FreeLog, and the choice between
 * the log client and the hourly files that CreateLog makes from pt-host.ini. The scoped
 * environment supplies the host path and module name, so the ini, the client library and the Logs
 * folder are all looked up in the temporary folder. The ini and the client therefore have to be in
 * place before CreateLog runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "FakeLogClient.h"
#include "log/Log.h"
#include "rtl/DateTime.h"

namespace pt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LogTest : public ::testing::Test {
protected:
  std::string LogFile() const {
    // The path follows from the fake clock: 17 May 2024, 13:05 gives folder 2024_05_17 and hour
    // 13.
    return test::ReadFileBytes(temp_ / "Logs/2024_05_17/13_" PT_MODULE_FILE_NAME ".log");
  }
  void WriteIni(const std::string& text) const { test::WriteFileBytes(temp_ / "pt-host.ini", text); }

  test::TempFolder temp_;
  ScopedFakeClock clock_{EncodeDateTime(2024, 5, 17, 13, 5, 7, 89)};
  // Declared after temp_ because it uses that path, and so undone before the folder is removed.
  ScopedLogEnvironment environment_{{temp_ / "pt-host", PT_MODULE_FILE_NAME}};
};

TEST_F(LogTest, LinesGoToTheHourlyFileBesideTheHost) {
  EXPECT_FALSE(WriteLog("before")) << "no log before CreateLog";
  CreateLog();
  ASSERT_NE(CurrentLog(), nullptr);
  EXPECT_EQ(ProgramName(), "pt-host");
  EXPECT_EQ(ModuleName(), PT_MODULE_FILE_NAME);
  EXPECT_TRUE(WriteLog("PT_Initialize -> FAIL Message:boom"));
  EXPECT_TRUE(WriteLog("Зависших объектов: 2"));
  FreeLog();
  EXPECT_EQ(CurrentLog(), nullptr);
  EXPECT_FALSE(WriteLog("after"));
  EXPECT_EQ(LogFile(),
            "13:05:07.089 PT_Initialize -> FAIL Message:boom\r\n"
            "13:05:07.089 \xC7\xE0\xE2\xE8\xF1\xF8\xE8\xF5 \xEE\xE1\xFA\xE5\xEA\xF2\xEE\xE2: 2\r\n");
}

TEST_F(LogTest, CreateKeepsTheLiveLog) {
  CreateLog();
  tUniLog* first = CurrentLog();
  CreateLog();
  // A second CreateLog must not replace the object, or pointers taken from CurrentLog would
  // dangle.
  EXPECT_EQ(CurrentLog(), first);
}

TEST_F(LogTest, LostLineStillCountsAsWritten) {
  // A plain file called Logs keeps the folder from being created, so the line is lost. WriteLog
  // still answers true: its result tells that a log exists, not that the line was stored.
  test::WriteFileBytes(temp_ / "Logs", "a file where the folder should be");
  CreateLog();
  EXPECT_TRUE(WriteLog("x"));
}

TEST(LogWithoutModuleNameTest, NoLog) {
  test::TempFolder temp;
  // Without a module name CreateLog makes nothing, so WriteLog answers false just as it does
  // before CreateLog.
  ScopedLogEnvironment environment({temp / "pt-host", ""});
  CreateLog();
  EXPECT_EQ(CurrentLog(), nullptr);
  EXPECT_FALSE(WriteLog("x"));
}

TEST_F(LogTest, ConnectionNamedForThisModuleSendsLinesToTheClient) {
  test::FakeLogClient client(PT_FAKE_LOGCLIENT, temp_.Path());
  // Section and key match regardless of case and blanks around the value are dropped, so this
  // yields "server:7000". The same key under [Other] must not be taken.
  WriteIni("[Other]\r\n" PT_MODULE_FILE_NAME "=wrong\r\n[debug]\r\n" PT_MODULE_FILE_NAME_UPPER
           " = server:7000 \r\n");
  CreateLog();
  EXPECT_TRUE(WriteLog("x"));
  FreeLog();
  // The empty field before "x" is the sub-name. "finalize" appears because FreeLog ran before the
  // calls were read.
  EXPECT_THAT(client.Calls(),
              ElementsAre("init|server:7000|500", "message|pt-host|" PT_MODULE_FILE_NAME "||x", "finalize"));
  EXPECT_EQ(LogFile(), "");
}

// A null ini means that no file is written at all.
struct IniCase {
  const char* name;
  const char* ini;
};

class LogIniOffTest : public LogTest, public ::testing::WithParamInterface<IniCase> {};

TEST_P(LogIniOffTest, ClientNeverLoaded) {
  // The client does lie in the folder, so an empty call list shows that the ini kept it out, not
  // that the library was missing.
  test::FakeLogClient client(PT_FAKE_LOGCLIENT, temp_.Path());
  if (GetParam().ini != nullptr) {
    WriteIni(GetParam().ini);
  }
  CreateLog();
  EXPECT_TRUE(WriteLog("x"));
  FreeLog();
  EXPECT_THAT(client.Calls(), IsEmpty());
  EXPECT_EQ(LogFile(), "13:05:07.089 x\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Ini, LogIniOffTest,
    ::testing::Values(IniCase{"NoFile", nullptr},
                      IniCase{"EmptyValue", "[Debug]\r\n" PT_MODULE_FILE_NAME "=\r\n"},
                      IniCase{"OtherModule", "[Debug]\r\npt_Other" PT_LIBRARY_SUFFIX "=server\r\n"},
                      IniCase{"OtherSection", "[Release]\r\n" PT_MODULE_FILE_NAME "=server\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pt
