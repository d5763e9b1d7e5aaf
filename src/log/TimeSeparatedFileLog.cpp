#include "log/TimeSeparatedFileLog.h"

#include <utility>

#include "platform/Paths.h"
#include "rtl/DateTime.h"

namespace pt {

namespace {

// Makes text a literal of a date-time format: double-quoted, with each double
// quote of its own set apart in single quotes.
std::string QuoteLiteral(std::string_view text) {
  std::string result = "\"";
  for (const char c : text) {
    if (c == '"') {
      result += "\"'\"'\"";
    } else {
      result += c;
    }
  }
  result += '"';
  return result;
}

} // namespace

tTimeSeparatedFileLog::tTimeSeparatedFileLog(std::string pattern) : pattern_(std::move(pattern)) {}

std::string tTimeSeparatedFileLog::GetFileName() {
  std::string name = FormatDateTime(pattern_, Now());
  fileName_ = CreateFolders(ExtractFilePath(name)) ? std::move(name) : std::string();
  return fileName_;
}

std::string MakeLogFilePattern(std::string_view folder, std::string_view moduleName) {
  std::string pattern = QuoteLiteral(std::string(folder) + "Logs" + PathDelim);
  pattern += "YYYY\"_\"MM\"_\"DD\"";
  pattern += PathDelim;
  pattern += "\"HH";
  pattern += QuoteLiteral("_" + std::string(moduleName) + ".log");
  return pattern;
}

} // namespace pt
