#pragma once

// One log line as an RFC 5424 syslog message:
//
//   <14>1 TIMESTAMP HOSTNAME APP-NAME PROCID MSGID [origin software="PROGRAM"] BOM MSG
//
// PRI 14 is facility user, severity informational. TIMESTAMP is the line's local time
// with its UTC offset, or "-" for a line without a time stamp. APP-NAME is the module's
// name, MSGID the sub-name of a side file ("-" when empty), the origin element names the
// host program. Header fields keep printable US-ASCII only (others become "_") and are cut
// to their RFC lengths; an empty one is "-". MSG is UTF-8 behind a byte-order mark and is
// left out, with its blank, when the text is empty.

#include <string>

#include "rtl/DateTime.h"

namespace pt::logclient {

struct tSyslogMessage {
  TDateTime time = 0;       // local time; 0 (or a value out of range) = no time stamp
  int utcOffsetMinutes = 0; // of that local time
  std::string hostName;
  std::string appName;
  std::string procId;
  std::string msgId;
  std::string software; // UTF-8
  std::string text;     // UTF-8
};

// "YYYY-MM-DDTHH:MM:SS.mmm+HH:MM" ("Z" for offset 0); "-" for 0 or a value out of range.
std::string SyslogTimestamp(TDateTime time, int utcOffsetMinutes);

std::string FormatSyslogMessage(const tSyslogMessage& record);

// The UTC offset of a local time on this machine, in minutes.
int LocalUtcOffsetMinutes(TDateTime localTime);

} // namespace pt::logclient
