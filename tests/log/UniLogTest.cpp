/*
 * Tests tUniLog, which offers each line to the log client and writes it to the hourly files when
 * there is no usable client or the client refuses it. The constructor loads the client, so a
 * FakeLogClient has to be in the temporary folder before MakeLog is called. Where a test reads the
 * calls after an inner scope, the log has been destroyed by then and a "finalize" would be on
 * record.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "../platform/TempFolder.h"
#include "FakeLogClient.h"
#include "log/UniLog.h"
#include "rtl/DateTime.h"

namespace pt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UniLogTest : public ::testing::Test {
protected:
  std::unique_ptr<tUniLog> MakeLog(std::string_view connection) {
    // The temporary folder is passed twice: as the root of the log files and as the folder where
    // the client library is looked for.
    return std::make_unique<tUniLog>(MakeLogFilePattern(temp_.Path(), PT_MODULE_FILE_NAME), connection,
                                     temp_.Path(), "pt-host", PT_MODULE_FILE_NAME);
  }
  std::string LogFile(const std::string& prefix = "") const {
    return test::ReadFileBytes(temp_ / ("Logs/2024_05_17/" + prefix + "13_" PT_MODULE_FILE_NAME ".log"));
  }

  test::TempFolder temp_;
  // Declared before clock_, which starts from it; the tests compare the time sent to the client
  // with the same value.
  const TDateTime now_ = EncodeDateTime(2024, 5, 17, 13, 5, 7, 89);
  ScopedFakeClock clock_{now_};
};

TEST_F(UniLogTest, ClientLoadedFromTheHostFolderTakesEveryLine) {
  test::FakeLogClient client(PT_FAKE_LOGCLIENT, temp_.Path());
  ASSERT_TRUE(client.IsLoaded());
  {
    auto log = MakeLog("сервер:7000");
    ASSERT_TRUE(log->HasClient());
    EXPECT_EQ(log->LastResult(), 7) << "the result byte of DLL_Initialize is kept";

    EXPECT_TRUE(log->Write("один"));
    EXPECT_DOUBLE_EQ(client.LastTime(), now_);
    EXPECT_TRUE(log->WriteTo("два", "ERR"));
    EXPECT_DOUBLE_EQ(client.LastTime(), now_);
    EXPECT_TRUE(log->WriteRaw("три"));
    // Raw lines carry no time, so 0.0 replaces the time left by the stamped line before.
    EXPECT_EQ(client.LastTime(), 0.0);
    EXPECT_TRUE(log->WriteRawTo("four", "ERR"));
    EXPECT_EQ(client.LastTime(), 0.0);
    // LastResult follows the latest call: 7 after the initialisation, now the 1 with which the
    // client accepted the line.
    EXPECT_EQ(log->LastResult(), 1);
  }
  // Texts reach the client as Windows-1251.
  EXPECT_THAT(client.Calls(), ElementsAre("init|\xF1\xE5\xF0\xE2\xE5\xF0:7000|500",
                                          "message|pt-host|" PT_MODULE_FILE_NAME "||\xEE\xE4\xE8\xED",
                                          "message|pt-host|" PT_MODULE_FILE_NAME "|ERR|\xE4\xE2\xE0",
                                          "message|pt-host|" PT_MODULE_FILE_NAME "||\xF2\xF0\xE8",
                                          "message|pt-host|" PT_MODULE_FILE_NAME "|ERR|four", "finalize"));
  EXPECT_FALSE(std::filesystem::exists(temp_ / "Logs")) << "accepted lines create no file";
}

TEST_F(UniLogTest, RefusedLinesGoToTheFiles) {
  test::FakeLogClient client(PT_FAKE_LOGCLIENT, temp_.Path());
  client.SetAccept(0);
  auto log = MakeLog("server");
  // True although the client refused, because the file took the line.
  EXPECT_TRUE(log->Write("a"));
  EXPECT_EQ(log->LastResult(), 0);
  EXPECT_TRUE(log->WriteRaw("b"));
  EXPECT_TRUE(log->WriteTo("c", "ERR"));
  EXPECT_TRUE(log->WriteRawTo("d", "ERR"));
  // One "init" and four messages: refused lines are recorded too, and the log is still alive, so
  // there is no "finalize".
  EXPECT_EQ(client.Calls().size(), 5u);
  // Stamped and raw lines share one file in the order written.
  EXPECT_EQ(LogFile(), "13:05:07.089 a\r\nb\r\n");
  EXPECT_EQ(LogFile("ERR_"), "13:05:07.089 c\r\nd\r\n");
}

TEST_F(UniLogTest, WithoutConnectionTheClientIsNeverLoaded) {
  // The library is present on purpose, so only the empty connection can keep it from being used.
  test::FakeLogClient client(PT_FAKE_LOGCLIENT, temp_.Path());
  {
    auto log = MakeLog("");
    EXPECT_FALSE(log->HasClient());
    EXPECT_TRUE(log->Write("a"));
  }
  EXPECT_THAT(client.Calls(), IsEmpty());
  EXPECT_EQ(LogFile(), "13:05:07.089 a\r\n");
}

TEST_F(UniLogTest, ClientLackingAFunctionIsNotUsedAtAll) {
  // This build lacks DLL_Finalize. The log must find that out before it calls DLL_Initialize, or
  // an "init" would be recorded.
  test::FakeLogClient client(PT_FAKE_LOGCLIENT_PARTIAL, temp_.Path());
  {
    auto log = MakeLog("server");
    EXPECT_FALSE(log->HasClient());
    EXPECT_TRUE(log->Write("a"));
  }
  EXPECT_THAT(client.Calls(), IsEmpty()) << "neither initialised nor sent to";
  EXPECT_EQ(LogFile(), "13:05:07.089 a\r\n");
}

TEST_F(UniLogTest, MissingClientMeansFilesOnly) {
  // No library was copied into the folder; the constructor must cope with that and leave a working
  // file log.
  auto log = MakeLog("server");
  EXPECT_FALSE(log->HasClient());
  EXPECT_TRUE(log->Write("a"));
  EXPECT_EQ(LogFile(), "13:05:07.089 a\r\n");
}

} // namespace
} // namespace pt
