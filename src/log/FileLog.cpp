#include "log/FileLog.h"

#include <mutex>
#include <utility>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "rtl/Codec.h"
#include "rtl/DateTime.h"

namespace pt {

namespace {

// The side file of a sub-name sits beside the file: "<folder><sub-name>_<name>".
std::string SideFileName(std::string_view fileName, std::string_view subName) {
  std::string result = ExtractFilePath(fileName);
  result += subName;
  result += '_';
  result += ExtractFileName(fileName);
  return result;
}

std::string BuildLine(std::string_view message, bool stamped) {
  std::string line = stamped ? FormatDateTime("HH:NN:SS.ZZZ ", Now()) : std::string();
  line += message;
  line += "\r\n";
  std::string bytes = ToAnsi(line);
  if (bytes.size() > tFileLog::MaxLineBytes) {
    bytes.resize(tFileLog::MaxLineBytes);
  }
  return bytes;
}

} // namespace

tFileLog::tFileLog(std::string fileName) : fileName_(std::move(fileName)) {}

bool tFileLog::Write(std::string_view message) { return WriteLine(message, std::nullopt, true); }

std::string tFileLog::GetFileName() { return fileName_; }

bool tFileLog::WriteTo(std::string_view message, std::string_view subName) {
  return WriteLine(message, subName, true);
}

bool tFileLog::WriteRaw(std::string_view message) { return WriteLine(message, std::nullopt, false); }

bool tFileLog::WriteRawTo(std::string_view message, std::string_view subName) {
  return WriteLine(message, subName, false);
}

bool tFileLog::WriteLine(std::string_view message, std::optional<std::string_view> subName, bool stamped) {
  std::lock_guard guard(lock_);
  const std::string fileName = GetFileName();
  // Checked before the side name is derived: without a file there is no
  // folder, and a bare "<sub-name>_" would land in the working directory.
  if (fileName.empty()) {
    return false;
  }
  const std::string target = subName ? SideFileName(fileName, *subName) : fileName;
  return AppendToFile(target, BuildLine(message, stamped));
}

} // namespace pt
