#pragma once
// Where pt-host finds its default plug-in module and its shipped scenarios. Run from the
// build tree it takes the build's own files; installed (bin/pt-host), the files of its
// installation, found relative to its own folder so that an installed tree may be moved
// (a package unpacked into any root) and never reads the build tree it was made in.

#include <filesystem>
#include <string>

namespace pthost {

struct InstallLayout {
  std::filesystem::path module;    // the default plug-in module
  std::filesystem::path scenarios; // the folder of the shipped scenarios
};

// The layout for an executable in that folder.
InstallLayout LayoutBeside(const std::filesystem::path& executableFolder);

// The layout for the running executable.
InstallLayout CurrentLayout();

} // namespace pthost
