#pragma once

// Puts a built stand-in of the log-server client into a folder as
// LogClient.so and keeps it open, so the test shares the instance the log
// loads and can read what reached it.

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "log/LogClientApi.h"
#include "platform/DynamicLibrary.h"

namespace pt::test {

class FakeLogClient {
public:
  FakeLogClient(const std::string& builtPath, const std::string& folder) {
    const std::string target = folder + LogClientLibraryName;
    std::filesystem::copy_file(builtPath, target);
    library_ = DynamicLibrary(target);
  }

  bool IsLoaded() const { return library_.IsLoaded(); }

  // One entry per call: "init|<connection>|<number>", "finalize",
  // "message|<program>|<module>|<sub-name>|<message>" (texts as received).
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    std::istringstream in(library_.Function<const char* (*)()>("FakeLogClient_Calls")());
    for (std::string line; std::getline(in, line);) {
      calls.push_back(line);
    }
    return calls;
  }

  double LastTime() const { return library_.Function<double (*)()>("FakeLogClient_LastTime")(); }

  // The result byte of DLL_MessageToLogServer; 0 refuses every line.
  void SetAccept(uint8_t accept) { library_.Function<void (*)(uint8_t)>("FakeLogClient_SetAccept")(accept); }

private:
  DynamicLibrary library_;
};

} // namespace pt::test
