/*
 * Renders fixed moments through format pictures and compares the text exactly, including quoted
 * literals, Russian names and the empty picture. Most tables share one sample moment whose fields
 * differ enough to reveal a swapped token. Later tests chain the date formatter with Format in
 * both orders, where quoting decides which letters count as tokens. The last test holds the two
 * direct stamp writers to the output of the equivalent pictures.
 */
#include <gtest/gtest.h>

#include "rtl/DateTime.h"
#include "rtl/Format.h"

namespace pt {
namespace {

struct Case {
  const char* format;
  const char* expected;
};

// 31 January 2024, 09:30:05.007 (a Wednesday).
const TDateTime kSample = EncodeDateTime(2024, 1, 31, 9, 30, 5, 7);

TEST(FormatDateTime, Tokens) {
  const Case cases[] = {
      {"DD.MM.YYYY HH:NN", "31.01.2024 09:30"},
      {"YYYYMMDDHHNNSS", "20240131093005"},
      {"YYYYMMDDHH", "2024013109"},
      {"NNSS", "3005"},
      {"HH:NN:SS.ZZZ ", "09:30:05.007 "},
      {"H:N:S.Z", "9:30:5.7"},
      {"D/M/YY", "31.1.24"},
      {"Y|YYY", "24|2024"},
      {"dd.mm.yyyy hh:nn", "31.01.2024 09:30"},
      {"HH:MM", "09:30"},   // M right after an hour is the minute
      {"hh'h'mm", "09h30"}, // even across a quoted literal
      {"HH:NN DD.MM", "09:30 31.01"},
      {"DD.MM.YYYY в HH:NN", "31.01.2024 в 09:30"},
      {"DD.MM.YY в HH:NN", "31.01.24 в 09:30"},
      {"  HH:NN:SS ", "  09:30:05 "},
      {"\"q\"\"x\"", "qx"}, // two quoted parts, no escaping
      {"'DD'DD", "DD31"},
      {"\"open", "open"}, // unterminated quote runs to the end
      {"DDD DDDD", "Ср среда"},
      {"", "31.01.2024 09:30:05"},
      {"C", "31.01.2024 09:30:05"},
      {"DDDDD T", "31.01.2024 09:30"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDateTime(c.format, kSample), c.expected) << c.format;
}

// The month takes the genitive only when the picture also shows a day: "D MMMM" gives "31 января",
// but "MMMM YYYY" gives "январь 2024".
TEST(FormatDateTime, MonthNamesAreGenitiveInDates) {
  const Case cases[] = {
      {"DD MMMM YYYY", "31 января 2024"}, {"D MMMM", "31 января"},
      {"MMMM YYYY", "январь 2024"},       {"MMM", "янв"},
      {"\"DD\" MMMM", "DD январь"}, // a quoted D shows no day
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDateTime(c.format, kSample), c.expected) << c.format;
  EXPECT_EQ(FormatDateTime("DD MMMM YYYY", EncodeDate(2024, 5, 9)), "09 мая 2024");
}

TEST(FormatDateTime, ZeroIsTheBaseDate) {
  EXPECT_EQ(FormatDateTime("YYYYMMDDHHNNSS", 0), "18991230000000");
  // At exactly midnight "C" leaves the time out, whereas the sample at 09:30:05 shows it.
  EXPECT_EQ(FormatDateTime("C", 0), "30.12.1899");
  EXPECT_EQ(FormatDateTime("DD.MM.YYYY HH:NN:SS", -1.25), "29.12.1899 06:00:00");
}

TEST(FormatDateTime, ShortTalkInfoDefaultFormat) {
  // The date-time part is applied first; the quoted text keeps the number
  // conversions for the second pass with minutes and seconds of the talk.
  const char* format = "\"Разговор %4d:%2.2dс. \"DD\".\"MM\".\"YYYY HH\":\"NN";
  const int seconds = 307;
  const std::string pattern = FormatDateTime(format, EncodeDateTime(2024, 1, 31, 9, 30, 0));
  EXPECT_EQ(pattern, "Разговор %4d:%2.2dс. 31.01.2024 09:30");
  // 307 seconds split into 5 minutes and 7 seconds; "%4d" pads the 5 to four characters and
  // "%2.2d" writes the 7 as "07".
  EXPECT_EQ(Format(pattern, {seconds / 60, seconds % 60}), "Разговор    5:07с. 31.01.2024 09:30");
}

TEST(FormatDateTime, LogFilePattern) {
  // Here Format runs first, and both of its arguments land inside quoted parts. Without the
  // quotes, letters such as the "h" in the folder or the "n" in the file name would be read as
  // date tokens.
  const std::string pattern =
      Format("\"%sLogs\\\"YYYY\"_\"MM\"_\"DD\"\\\"HH\"_%s.log\"", {"/opt/host/", "pt_Dorvan.so"});
  EXPECT_EQ(FormatDateTime(pattern, EncodeDateTime(2024, 5, 17, 13, 5, 0)),
            "/opt/host/Logs\\2024_05_17\\13_pt_Dorvan.so.log");
}

} // namespace
} // namespace pt

namespace pt {
namespace {

TEST(FormatDateTime, StampsAreWrittenAsTheirPictures) {
  // The values cover day zero, years that need leading zeros and both ends of the calendar. The
  // one with 999 milliseconds must stay at 23:59:59, since rounding it up would change every field
  // of the stamp.
  const TDateTime values[] = {0,
                              EncodeDateTime(2024, 1, 31, 9, 5, 7),
                              EncodeDateTime(2024, 12, 31, 23, 59, 59, 999),
                              EncodeDateTime(999, 2, 3, 4, 5, 6),
                              EncodeDateTime(1, 1, 1, 0, 0, 0),
                              EncodeDateTime(9999, 12, 31, 23, 59, 59)};
  for (const TDateTime value : values) {
    SCOPED_TRACE(value);
    EXPECT_EQ(TimeStamp14(value), FormatDateTime("YYYYMMDDHHNNSS", value));
    EXPECT_EQ(HourStamp10(value), FormatDateTime("YYYYMMDDHH", value));
  }
}

} // namespace
} // namespace pt
