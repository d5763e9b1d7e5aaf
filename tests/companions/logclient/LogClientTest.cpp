// LogClient.so as the plug-in's log uses it: the host's INI file names the collector, the
// library lies in the host executable's folder, and the plug-in writes through WriteLog.

#include <gtest/gtest.h>

#include <filesystem>

#include "../../platform/TempFolder.h"
#include "LoopbackCollector.h"
#include "log/Log.h"
#include "log/LogClientApi.h"
#include "rtl/DateTime.h"

namespace pt {
namespace {

using logclient::tSyslogTransport;
using test::ParseSyslog;
using test::tLoopbackCollector;

// Every TEST_P below runs once per transport, with the built library copied into a temporary
// folder that plays the host's. The clock is faked, so timestamps and file names can be expected
// as constants.
class LogClientTest : public ::testing::TestWithParam<tSyslogTransport> {
protected:
  LogClientTest() { std::filesystem::copy_file(PT_LOGCLIENT, temp_ / LogClientLibraryName); }

  // Opens the plug-in's log with the host's INI naming this connection.
  void OpenLog(const std::string& connection) {
    // The INI has to be on disk before CreateLog, because the log learns its connection from it.
    test::WriteFileBytes(temp_ / "pt-host.ini", "[Debug]\r\n" PT_MODULE_FILE_NAME "=" + connection + "\r\n");
    CreateLog();
    // A failed ASSERT returns from this helper only; the calling test still runs on.
    ASSERT_NE(CurrentLog(), nullptr);
    ASSERT_TRUE(CurrentLog()->HasClient()) << "LogClient.so was not loaded from the host's folder";
  }
  std::string HourFile() const {
    // The faked time, 13:05 on 17 May 2024, gives the folder 2024_05_17 and a file name starting
    // with 13_.
    return test::ReadFileBytes(temp_ / "Logs/2024_05_17/13_" PT_MODULE_FILE_NAME ".log");
  }

  // Must stay declared before environment_, whose initialiser builds the host's path from it.
  test::TempFolder temp_;
  ScopedLogEnvironment environment_{{temp_ / "pt-host", PT_MODULE_FILE_NAME}};
  ScopedFakeClock clock_{EncodeDateTime(2024, 5, 17, 13, 5, 7, 89)};
};

TEST_P(LogClientTest, LinesArriveInOrderAsSyslogFromTheModule) {
  tLoopbackCollector collector(GetParam());
  OpenLog(collector.Connection());
  EXPECT_EQ(CurrentLog()->LastResult(), 1);
  const std::vector<std::string> lines{"PT_Initialize -> FAIL Message: нет формы", "Зависших объектов: 3",
                                       "Forced AutoDial A", "Forced AutoDial B"};
  for (const std::string& line : lines) {
    EXPECT_TRUE(WriteLog(line));
  }
  EXPECT_TRUE(CurrentLog()->WriteRawTo("ёЁ", "ERR"));
  FreeLog();

  // Four lines and one raw write make five messages. If fewer come in time, the next check ends
  // the test before any index is used.
  const std::vector<std::string> received = collector.WaitForMessages(lines.size() + 1);
  ASSERT_EQ(received.size(), lines.size() + 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const test::tSyslogFields fields = ParseSyslog(received[i]);
    // Syslog's priority is facility times 8 plus severity: 1 * 8 + 6 = 14, a user-level
    // informational message. The 1 after the bracket is the protocol version.
    EXPECT_EQ(fields.priorityAndVersion, "<14>1");
    EXPECT_TRUE(fields.timestamp.starts_with("2024-05-17T13:05:07.089")) << fields.timestamp;
    EXPECT_EQ(fields.appName, PT_MODULE_FILE_NAME);
    EXPECT_EQ(fields.procId, logclient::ProcessIdText());
    EXPECT_EQ(fields.msgId, "-");
    EXPECT_EQ(fields.structuredData, "[origin software=\"pt-host\"]");
    EXPECT_TRUE(fields.hasByteOrderMark);
    EXPECT_EQ(fields.text, lines[i]) << "Windows-1251 on the way in, UTF-8 at the collector";
  }
  const test::tSyslogFields raw = ParseSyslog(received.back());
  // A dash is syslog's nil value: the raw write carries no time but does carry its own message id.
  EXPECT_EQ(raw.timestamp, "-");
  EXPECT_EQ(raw.msgId, "ERR");
  EXPECT_EQ(raw.text, "ёЁ");
  EXPECT_FALSE(std::filesystem::exists(temp_ / "Logs")) << "accepted lines create no file";
}

TEST_P(LogClientTest, ACollectorThatIsDownSendsTheLinesToTheHourFile) {
  // The collector is a temporary, destroyed at the end of this statement, so its port is known but
  // nobody serves it.
  OpenLog(tLoopbackCollector(GetParam()).Connection()); // closed again at once
  EXPECT_TRUE(WriteLog("первая"));
  EXPECT_TRUE(WriteLog("second"));
  EXPECT_EQ(CurrentLog()->LastResult(), 0);
  // The file holds Windows-1251, one byte for each Cyrillic letter, unlike the UTF-8 a collector
  // receives.
  EXPECT_EQ(HourFile(), "13:05:07.089 \xEF\xE5\xF0\xE2\xE0\xFF\r\n13:05:07.089 second\r\n");
}

INSTANTIATE_TEST_SUITE_P(Transport, LogClientTest,
                         ::testing::Values(tSyslogTransport::Udp, tSyslogTransport::Tcp),
                         [](const auto& info) {
                           return info.param == tSyslogTransport::Udp ? "Udp" : "Tcp";
                         });

TEST(LogClient, AConnectionTextNamingNoCollectorRefusesEveryLine) {
  test::TempFolder temp;
  std::filesystem::copy_file(PT_LOGCLIENT, temp / LogClientLibraryName);
  ScopedLogEnvironment environment({temp / "pt-host", PT_MODULE_FILE_NAME});
  // The first text has neither scheme nor port, the second lacks the port, and the third has a
  // scheme that is neither udp nor tcp.
  for (const char* connection : {"syslog-server", "udp://127.0.0.1", "smtp://127.0.0.1:25"}) {
    test::WriteFileBytes(temp / "pt-host.ini",
                         std::string("[Debug]\r\n" PT_MODULE_FILE_NAME "=") + connection + "\r\n");
    CreateLog();
    ASSERT_TRUE(CurrentLog() && CurrentLog()->HasClient());
    EXPECT_EQ(CurrentLog()->LastResult(), 0) << connection;
    // The write itself still returns true; only LastResult shows that the client refused the line.
    EXPECT_TRUE(CurrentLog()->WriteRaw(connection));
    EXPECT_EQ(CurrentLog()->LastResult(), 0) << connection;
    FreeLog();
  }
}

} // namespace
} // namespace pt
