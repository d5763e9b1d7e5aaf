// A host that exits without PT_Finalize, with or without a blank shown, with or without an
// application of its own: the process ends with status 0 and the module's last lines are
// in the hour's log. Each case runs a separate host process from a folder of its own,
// where the module's logs and its INI file land.
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rtl/Codec.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class HostFolder {
public:
  HostFolder() {
    std::string pattern = (fs::temp_directory_path() / "pt_exit_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    // The host's own folder holds Logs/; a link to the module keeps its INI file here too.
    fs::copy_file(PT_EXIT_HOST_PATH, path_ / "module_exit_host");
    fs::create_symlink(PT_MODULE_PATH, path_ / "pt_Dorvan.so");
  }
  ~HostFolder() { fs::remove_all(path_); }
  HostFolder(const HostFolder&) = delete;
  HostFolder& operator=(const HostFolder&) = delete;

  // Runs the host with the arguments; its wait status.
  int Run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(),
                     {(path_ / "module_exit_host").string(), (path_ / "pt_Dorvan.so").string()});
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
      environment.emplace_back(*variable);
    environment.push_back(std::string("LSAN_OPTIONS=suppressions=") + PT_EXIT_HOST_LEAKS);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
      return -1;
    int status = 0;
    return waitpid(child, &status, 0) == child ? status : -1;
  }

  // Every line the module logged, UTF-8.
  std::string LogText() const {
    std::string text;
    if (!fs::exists(path_ / "Logs"))
      return text;
    for (const auto& entry : fs::recursive_directory_iterator(path_ / "Logs")) {
      if (!entry.is_regular_file())
        continue;
      std::ifstream file(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << file.rdbuf();
      text += pt::FromAnsi(bytes.str());
    }
    return text;
  }

private:
  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
      pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  fs::path path_;
};

void ExpectCleanExit(int status) {
  ASSERT_TRUE(WIFEXITED(status)) << "the host died, signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ModuleExit, AHostThatExitsWithAShownBlankEndsCleanlyAndTheLogHoldsItsLines) {
  for (const char* application : {"plug-in", "qt"}) {
    SCOPED_TRACE(application);
    const HostFolder folder;
    ExpectCleanExit(folder.Run({"blank", application}));
    EXPECT_NE(folder.LogText().find("Зависших объектов: 1\r\n"), std::string::npos) << folder.LogText();
  }
}

TEST(ModuleExit, AHostThatExitsWithoutABlankEndsCleanly) {
  for (const char* application : {"plug-in", "qt"}) {
    SCOPED_TRACE(application);
    const HostFolder folder;
    ExpectCleanExit(folder.Run({"none", application}));
    EXPECT_EQ(folder.LogText().find("Зависших"), std::string::npos) << folder.LogText();
  }
}

} // namespace
