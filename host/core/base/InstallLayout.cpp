/*
 * Picks the build tree's paths or the installed ones by comparing the executable's folder with the
 * build folder compiled in.
 */
#include "core/base/InstallLayout.h"

#include <system_error>

namespace pthost {

namespace {

namespace fs = std::filesystem;

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

} // namespace

InstallLayout LayoutBeside(const fs::path& executableFolder) {
  if (SameFolder(executableFolder, PT_HOST_BUILD_FOLDER))
    return {PT_HOST_BUILD_MODULE, PT_HOST_SCENARIO_DIR};
  // The paths are tidied as text only, without touching the disk, so a missing module still gives
  // a path that can be reported.
  return {(executableFolder / PT_HOST_INSTALLED_MODULE).lexically_normal(),
          (executableFolder / PT_HOST_INSTALLED_SCENARIOS).lexically_normal()};
}

InstallLayout CurrentLayout() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  // If the link cannot be read, the build tree's layout is used.
  return LayoutBeside(error ? fs::path(PT_HOST_BUILD_FOLDER) : executable.parent_path());
}

} // namespace pthost
