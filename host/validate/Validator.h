#pragma once
// Runs every check of a module, each in its own child, and gathers the results.

#include <functional>
#include <string>
#include <vector>

#include "Check.h"

namespace pthost::validate {

struct tCheckResult {
  std::string group;
  std::string name;
  bool passed = false;
  std::string message;
  std::string ending; // how a child that did not report ended: a signal, a time-out, an exit status
  std::vector<std::string> trace;  // the last lines of its trace, for a failed check
  std::vector<std::string> errors; // the last lines of its standard error, for a failed check
  double seconds = 0;
};

struct tValidationReport {
  std::string module;
  uint64_t seed = 0;
  std::vector<tCheckResult> results;

  std::size_t Passed() const;
  std::size_t Failed() const;
};

// The saved state the validator's saved-state checks start from when none is given.
const std::string& DefaultRichState();

// `onResult` sees each result as it comes (may be empty).
tValidationReport Validate(const tValidationSettings& settings,
                           const std::function<void(const tCheckResult&)>& onResult = {});

// Runs one check in a child and judges how it ended.
tCheckResult RunCheck(const tCheck& check, std::chrono::milliseconds timeout);

} // namespace pthost::validate
