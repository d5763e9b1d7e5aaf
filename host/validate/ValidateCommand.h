#pragma once
// `pt-host validate MODULE [--json FILE] [--junit FILE] [--seed N]`: whether a plug-in module
// is safe to load. Exit status 0 when every check passed, 1 when one failed, 2 when the
// reports could not be written.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace pthost::validate {

struct tValidateOptions {
  std::string module;
  std::string jsonFile;
  std::string junitFile;
  std::optional<uint64_t> seed; // none: a fresh one, printed so that the run can be replayed
  std::string stateFile;        // the rich saved state; empty: the built-in one
  int byteFlips = 2000;
  int timeoutSeconds = 30;
};

int RunValidate(const tValidateOptions& options, std::ostream& out, std::ostream& err);

// Adds the subcommand to pt-host's command line; after a run, `finished` gets its exit
// status (the host's way of ending with it).
void AddValidateCommand(CLI::App& app, std::function<void(int status)> finished);

} // namespace pthost::validate
