#pragma once
// The results of one run of the validator.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CheckResult.h"

namespace pthost::validate {

struct tValidationReport {
  std::string module;
  uint64_t seed = 0;
  std::vector<tCheckResult> results;

  std::size_t Passed() const;
  std::size_t Failed() const;
};

} // namespace pthost::validate
