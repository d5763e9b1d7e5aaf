#pragma once
// The plug-in's log opened in a temporary folder for one test, and everything written to it.
#include <filesystem>
#include <string>

#include "log/Log.h"
#include "platform/TempFolder.h"
#include "rtl/Codec.h"

namespace pt::test {

class TestLog {
public:
  TestLog() : environment_(LogEnvironment{folder_ / "host", PT_MODULE_FILE_NAME}) { CreateLog(); }
  ~TestLog() { FreeLog(); }
  TestLog(const TestLog&) = delete;
  TestLog& operator=(const TestLog&) = delete;

  // Every line written so far, UTF-8.
  std::string Text() const {
    std::string text;
    const std::filesystem::path logs = folder_ / "Logs";
    if (!std::filesystem::exists(logs))
      return text;
    for (const auto& file : std::filesystem::recursive_directory_iterator(logs))
      if (file.is_regular_file())
        text += FromAnsi(ReadFileBytes(file.path().string()));
    return text;
  }

private:
  TempFolder folder_;
  ScopedLogEnvironment environment_;
};

} // namespace pt::test
