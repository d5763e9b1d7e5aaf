#include "platform/Paths.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace pt {

namespace {

// Any address inside this module tells dladdr which file it came from.
void ModuleAnchor() {}

std::size_t FileNameStart(std::string_view path) {
  const auto delim = path.find_last_of(PathDelim);
  return delim == std::string_view::npos ? 0 : delim + 1;
}

std::string FindOwnModulePath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ModuleAnchor), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code error;
  // dladdr reports the name the module was loaded by, which may be relative and carry
  // "." or ".." parts; the files beside the module are named from a clean full path.
  const auto absolute = std::filesystem::absolute(info.dli_fname, error);
  return error ? std::string(info.dli_fname) : absolute.lexically_normal().string();
}

} // namespace

const std::string& OwnModulePath() {
  // Asked for every blank; the module does not move while it is loaded, and a relative
  // name must be resolved against the folder current at load time, not a later one.
  static const std::string path = FindOwnModulePath();
  return path;
}

std::string ExecutablePath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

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
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

} // namespace pt
