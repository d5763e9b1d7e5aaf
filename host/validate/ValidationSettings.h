#pragma once
// What one run of the validator is told: the module, the seed that replays it, the rich
// saved state, how many byte flips and how long one check may take.

#include <chrono>
#include <cstdint>
#include <string>

namespace pthost::validate {

struct tValidationSettings {
  std::string module;
  uint64_t seed = 1;
  // A saved state with many fields for the saved-state checks (bytes as stored).
  std::string richState;
  int byteFlips = 2000;
  std::chrono::milliseconds timeout{30000};
};

} // namespace pthost::validate
