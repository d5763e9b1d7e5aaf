#pragma once
// One check of a module: a name for people and the work that runs in its own child.

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace pthost::validate {

struct ValidationSettings {
    std::string module;
    uint64_t seed = 1;
    // A saved state with many fields for the saved-state checks (bytes as stored).
    std::string richState;
    int byteFlips = 2000;
    std::chrono::milliseconds timeout{30000};
};

struct Check {
    std::string group;
    std::string name;
    std::function<Verdict()> run; // runs inside the child
};

// A generator of the run's seed and the check's name: the same seed replays every check
// alike, whatever other checks run.
std::mt19937_64 CheckRandom(const ValidationSettings& settings, const std::string& checkName);

inline Verdict Pass(std::string message = {}) { return {true, std::move(message)}; }
inline Verdict Fail(std::string message) { return {false, std::move(message)}; }

// The groups of checks; each list is built in the parent and run child by child.
std::vector<Check> ExportChecks(const ValidationSettings& settings);
std::vector<Check> CallOrderChecks(const ValidationSettings& settings);
std::vector<Check> BlockSizeChecks(const ValidationSettings& settings);
std::vector<Check> AreaChecks(const ValidationSettings& settings);
std::vector<Check> HandleChecks(const ValidationSettings& settings);
// `releaseCodes`: the outbound codes a blank makes while it runs a command (found by a
// first run of the scenario); one release check each.
std::vector<Check> CallbackChecks(const ValidationSettings& settings, const std::vector<uint32_t>& releaseCodes);
std::vector<Check> SavedStateChecks(const ValidationSettings& settings);

// The outbound codes a blank makes while it runs a command in the callback scenario.
Check DiscoverBlankCallbacks(const ValidationSettings& settings);

} // namespace pthost::validate
