// The module's and the executable's paths as Linux reports them.
#include "platform/Paths.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace pt {

namespace {

// Any address inside this module tells dladdr which file it came from.
void ModuleAnchor() {}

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

} // namespace pt
