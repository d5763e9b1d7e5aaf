#pragma once
// Folders of one test process: a fresh temporary folder (mkdtemp, removed afterwards), and
// a private copy of the module's folder, so that tests run side by side never share the
// INI beside the module that the host and the module both rewrite.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace pthost::testing {

class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pt-host-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

// The module `built` with the companions beside it (every shared library of its folder
// whose name does not start with "lib"), copied into a folder of this process's own.
class ModuleCopy {
public:
  explicit ModuleCopy(const std::filesystem::path& built) {
    for (const auto& entry : std::filesystem::directory_iterator(built.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && entry.path().extension() == ".so" && !name.starts_with("lib"))
        std::filesystem::copy_file(entry.path(), folder_ / name);
    }
    module_ = (folder_ / built.filename()).string();
  }

  [[nodiscard]] const std::string& Module() const { return module_; }
  [[nodiscard]] const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
  TempFolder folder_;
  std::string module_;
};

// The one copy of the built module for this test process.
inline const std::string& PrivateModule() {
  static const ModuleCopy copy(PT_MODULE_PATH);
  return copy.Module();
}

} // namespace pthost::testing
