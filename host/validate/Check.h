#pragma once
// One check of a module: a name for people and the work that runs in its own child.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ValidationSettings.h"

namespace pthost::validate {

struct tCheck {
  std::string group;
  std::string name;
  std::function<tVerdict()> run; // runs inside the child
};

// A generator of the run's seed and the check's name: the same seed replays every check
// alike, whatever other checks run.
std::mt19937_64 CheckRandom(const tValidationSettings& settings, const std::string& checkName);

inline tVerdict Pass(std::string message = {}) { return {true, std::move(message)}; }
inline tVerdict Fail(std::string message) { return {false, std::move(message)}; }

// The groups of checks; each list is built in the parent and run child by child.
std::vector<tCheck> ExportChecks(const tValidationSettings& settings);
std::vector<tCheck> CallOrderChecks(const tValidationSettings& settings);
std::vector<tCheck> BlockSizeChecks(const tValidationSettings& settings);
std::vector<tCheck> AreaChecks(const tValidationSettings& settings);
std::vector<tCheck> HandleChecks(const tValidationSettings& settings);
// `releaseCodes`: the outbound codes a blank makes while it runs a command (found by a
// first run of the scenario); one release check each.
std::vector<tCheck> CallbackChecks(const tValidationSettings& settings,
                                   const std::vector<uint32_t>& releaseCodes);
std::vector<tCheck> SavedStateChecks(const tValidationSettings& settings);

// The outbound codes a blank makes while it runs a command in the callback scenario.
tCheck DiscoverBlankCallbacks(const tValidationSettings& settings);

} // namespace pthost::validate
