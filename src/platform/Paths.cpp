#include "platform/Paths.h"

#include <filesystem>
#include <system_error>

#include "platform/NativeFiles.h"

namespace pt {

namespace {

std::size_t FileNameStart(std::string_view path) {
  const auto delim = path.find_last_of(kNameDelimiters);
  return delim == std::string_view::npos ? 0 : delim + 1;
}

} // namespace

std::string ExecutableIniPath() {
  const std::string executable = ExecutablePath();
  return executable.empty() ? std::string() : ChangeFileExt(executable, ".ini");
}

std::string ExtractFilePath(std::string_view path) {
  return std::string(path.substr(0, FileNameStart(path)));
}

std::string ExtractFileName(std::string_view path) { return std::string(path.substr(FileNameStart(path))); }

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  const std::size_t nameStart = FileNameStart(path);
  const auto dot = path.find_last_of('.');
  const std::size_t stemEnd = (dot == std::string_view::npos || dot < nameStart) ? path.size() : dot;
  std::string result(path.substr(0, stemEnd));
  result += ext;
  return result;
}

bool CreateFolders(const std::string& folder) {
  if (folder.empty()) {
    return false;
  }
  std::error_code error;
  const std::filesystem::path native = NativePath(folder);
  std::filesystem::create_directories(native, error);
  return std::filesystem::is_directory(native, error);
}

} // namespace pt
