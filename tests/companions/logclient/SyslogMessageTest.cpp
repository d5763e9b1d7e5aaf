/*
 * Pins the exact bytes that FormatSyslogMessage and SyslogTimestamp produce. The formatting tests
 * start from the filled record of Record() and change the fields they are about, so another
 * default there shifts the expected strings of several tests.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SyslogMessage.h"

namespace pt::logclient {
namespace {

tSyslogMessage Record() {
  tSyslogMessage record;
  record.time = EncodeDateTime(2024, 5, 17, 13, 5, 7, 89);
  // 180 minutes appear as +03:00 beside an unchanged 13:05:07: the time is already local and is
  // not converted.
  record.utcOffsetMinutes = 180;
  record.hostName = "ws-07";
  record.appName = "pt_Dorvan.so";
  record.procId = "4242";
  record.software = "pt-host";
  record.text = "Зависших объектов: 2";
  return record;
}

TEST(SyslogMessage, HeaderOriginAndUtf8TextBehindAByteOrderMark) {
  tSyslogMessage record = Record();
  EXPECT_EQ(FormatSyslogMessage(record),
            "<14>1 2024-05-17T13:05:07.089+03:00 ws-07 pt_Dorvan.so 4242 - [origin software=\"pt-host\"] "
            "\xEF\xBB\xBF"
            "Зависших объектов: 2");
  // Without time, software and text, the timestamp and the origin element each become "-", and the
  // byte-order mark goes away together with the text.
  record.msgId = "ERR";
  record.time = 0;
  record.software.clear();
  record.text.clear();
  EXPECT_EQ(FormatSyslogMessage(record), "<14>1 - ws-07 pt_Dorvan.so 4242 ERR -");
}

TEST(SyslogMessage, HeaderFieldsKeepPrintableAsciiWithinTheirLengths) {
  tSyslogMessage record = Record();
  record.hostName.clear();
  record.appName = std::string(60, 'a');
  record.msgId = "ошибка ошибка ошибка";
  record.procId = "";
  const std::string message = FormatSyslogMessage(record);
  // Each Cyrillic letter is two UTF-8 bytes, each of them out of range; 38 bytes cut to 32.
  EXPECT_EQ(message.substr(0, message.find(" [")),
            "<14>1 2024-05-17T13:05:07.089+03:00 - " + std::string(48, 'a') + " - " + std::string(32, '_'));
}

TEST(SyslogMessage, OriginSoftwareIsEscaped) {
  tSyslogMessage record = Record();
  record.software = R"(a"b\c]d)";
  // With no text the message ends at the origin element, so ends_with can check the escapes.
  record.text.clear();
  EXPECT_TRUE(FormatSyslogMessage(record).ends_with(R"( [origin software="a\"b\\c\]d"])"));
}

TEST(SyslogMessage, TimestampOffsetsAndValuesWithoutATime) {
  const TDateTime time = EncodeDateTime(2024, 1, 2, 3, 4, 5, 6);
  EXPECT_EQ(SyslogTimestamp(time, 0), "2024-01-02T03:04:05.006Z");
  // -330 minutes is -(5 * 60 + 30), hence -05:30.
  EXPECT_EQ(SyslogTimestamp(time, -330), "2024-01-02T03:04:05.006-05:30");
  EXPECT_EQ(SyslogTimestamp(time, 60), "2024-01-02T03:04:05.006+01:00");
  // Zero counts as no time; the far-out values and NaN give the same "-" instead of a bad date.
  for (const TDateTime none : {0.0, 1e12, -1e12, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(SyslogTimestamp(none, 0), "-") << none;
  }
}

} // namespace
} // namespace pt::logclient
