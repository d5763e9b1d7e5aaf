/*
 * Turns one log record into the text of a syslog message and works out the UTC offset its time
 * stamp needs. FormatSyslogMessage joins the time stamp, the cleaned header fields, the structured
 * data and the text in their fixed order, with "-" standing in for an empty header part so that
 * the positions hold. Nothing is shared between calls, and framing for the transport is left to
 * the sender.
 */
#include "SyslogMessage.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "rtl/ConvertError.h"

namespace pt::logclient {
namespace {

constexpr const char* kNil = "-";
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The printable US-ASCII header field of RFC 5424, at most `limit` characters.
std::string HeaderField(const std::string& value, std::size_t limit) {
  if (value.empty()) {
    return kNil;
  }
  std::string field = value.substr(0, limit);
  for (char& c : field) {
    // Bytes of a multi-byte UTF-8 character fail this test whether char is signed (below 33) or
    // unsigned (above 126), so a two-byte letter becomes "__".
    if (c < 33 || c > 126) {
      c = '_';
    }
  }
  return field;
}

// A PARAM-VALUE: '"', '\' and ']' are escaped with a backslash.
std::string ParamValue(const std::string& value) {
  std::string escaped;
  // Going byte by byte is enough for UTF-8: bytes of multi-byte characters are all 0x80 or above
  // and never equal one of the three escaped ones.
  for (char c : value) {
    if (c == '"' || c == '\\' || c == ']') {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

std::string StructuredData(const std::string& software) {
  if (software.empty()) {
    return kNil;
  }
  return "[origin software=\"" + ParamValue(software) + "\"]";
}

std::string Offset(int minutes) {
  if (minutes == 0) {
    return "Z";
  }
  char text[16];
  // The sign is written apart from the digits because -30 / 60 is 0 and would lose it: -30 gives
  // "-00:30", and -210 gives "-03:30".
  std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                std::abs(minutes) % 60);
  return text;
}

} // namespace

std::string SyslogTimestamp(TDateTime time, int utcOffsetMinutes) {
  if (time == 0) {
    return kNil;
  }
  DateTimeParts parts;
  try {
    parts = DecodeDateTime(time);
  } catch (const ConvertError&) {
    // A value that cannot be decoded costs the line its time stamp only; the line itself is still
    // formatted.
    return kNil;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", parts.year, parts.month, parts.day,
                parts.hour, parts.minute, parts.second, parts.millisecond);
  return text + Offset(utcOffsetMinutes);
}

std::string FormatSyslogMessage(const tSyslogMessage& record) {
  std::string message = "<14>1 " + SyslogTimestamp(record.time, record.utcOffsetMinutes) + ' ' +
                        HeaderField(record.hostName, 255) + ' ' + HeaderField(record.appName, 48) + ' ' +
                        HeaderField(record.procId, 128) + ' ' + HeaderField(record.msgId, 32) + ' ' +
                        StructuredData(record.software);
  if (!record.text.empty()) {
    message += ' ';
    message += kByteOrderMark;
    message += record.text;
  }
  return message;
}

int LocalUtcOffsetMinutes(TDateTime localTime) {
  DateTimeParts parts;
  try {
    parts = DecodeDateTime(localTime);
  } catch (const ConvertError&) {
    return 0;
  }
  std::tm local{};
  local.tm_year = parts.year - 1900;
  local.tm_mon = parts.month - 1;
  local.tm_mday = parts.day;
  local.tm_hour = parts.hour;
  local.tm_min = parts.minute;
  local.tm_sec = parts.second;
  // -1 lets mktime decide whether daylight saving time applies on that date.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) {
    return 0;
  }
  // mktime has normalised the fields to the local time it took; read as UTC, they lie the
  // offset away from the instant (what tm_gmtoff gives, where it exists).
  using namespace std::chrono;
  const sys_days day{year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday};
  const int64_t asUtc = int64_t{day.time_since_epoch().count()} * 86'400 + local.tm_hour * 3'600 +
                        local.tm_min * 60 + local.tm_sec;
  // For 12:00 local time at UTC+3, asUtc stands for 12:00 UTC and seconds for 09:00 UTC; the 10800
  // seconds between them give 180 minutes.
  return static_cast<int>((asUtc - static_cast<int64_t>(seconds)) / 60);
}

} // namespace pt::logclient
