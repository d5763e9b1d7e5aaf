#pragma once

#include <string>

#include "log/FileLog.h"

namespace pt {

// A file log whose file name is a date-time format expanded with the
// current time for every line, so a new file starts every hour and a new
// folder every day. Missing folders are created; when that fails the line
// is lost.
class tTimeSeparatedFileLog : public tFileLog {
public:
  explicit tTimeSeparatedFileLog(std::string pattern);

  std::string GetFileName() override;

  const std::string& Pattern() const { return pattern_; }

private:
  std::string pattern_;
};

// The file-name pattern of the plug-in's log:
// <folder>Logs/YYYY_MM_DD/HH_<module name>.log. Folder and module name are
// quoted so that no character of theirs is read as a date-time token.
std::string MakeLogFilePattern(std::string_view folder, std::string_view moduleName);

} // namespace pt
