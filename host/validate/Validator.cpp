/*
 * Runs checks one after another, each in a child process, and turns the way a child ended into a
 * result. Validate takes the check groups in a fixed order, with the discovery check before the
 * callback checks because they are built from the codes it reports. Results are kept in the order
 * of the run and handed to the listener one at a time.
 */
#include "Validator.h"

#include <chrono>
#include <cstring>
#include <sstream>

namespace pthost::validate {
namespace {

constexpr std::size_t kTraceLines = 12;

std::string SignalName(int signal) {
  const char* description = ::strsignal(signal);
  return "killed by signal " + std::to_string(signal) +
         (description ? std::string(" (") + description + ")" : "");
}

// What a sanitizer that ended the child said it found: the rest of its "ERROR: " line up to
// the registers ("AddressSanitizer: SEGV on unknown address 0x..."); empty when none spoke.
std::string SanitizerCause(const std::vector<std::string>& errors) {
  for (const std::string& line : errors) {
    const std::size_t at = line.find("ERROR: ");
    if (at != std::string::npos && line.find("Sanitizer", at) != std::string::npos) {
      // 7 is the length of "ERROR: ". A line without " (pc " keeps its whole rest, since find then
      // gives npos.
      std::string cause = line.substr(at + 7);
      return cause.substr(0, cause.find(" (pc "));
    }
  }
  return {};
}

// Reads decimal numbers separated by white space and stops at the first thing that is not one: "12
// 40 x 7" gives 12 and 40.
std::vector<uint32_t> ParseCodes(const std::string& list) {
  std::vector<uint32_t> codes;
  std::istringstream in(list);
  for (uint32_t code = 0; in >> code;) {
    codes.push_back(code);
  }
  return codes;
}

} // namespace

// Mixing the name into the seed gives a check its own sequence, which stays the same when other
// checks are added, removed or left out.
std::mt19937_64 CheckRandom(const tValidationSettings& settings, const std::string& checkName) {
  // FNV-1a: the same name gives the same number in every build.
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : checkName) {
    hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ULL;
  }
  return std::mt19937_64(settings.seed ^ hash);
}

std::size_t tValidationReport::Passed() const {
  std::size_t passed = 0;
  for (const tCheckResult& result : results) {
    passed += result.passed ? 1 : 0;
  }
  return passed;
}

std::size_t tValidationReport::Failed() const { return results.size() - Passed(); }

tCheckResult RunCheck(const tCheck& check, std::chrono::milliseconds timeout) {
  const auto started = std::chrono::steady_clock::now();
  const tChildOutcome outcome = RunInChild(check.run, timeout, kTraceLines);
  tCheckResult result;
  result.group = check.group;
  result.name = check.name;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  switch (outcome.end) {
  case tChildOutcome::tEnd::Reported:
    // A good verdict is not enough: a child that reports a pass and then exits with status 5
    // fails, with that status as its ending. The other cases leave passed at its default.
    result.passed = outcome.verdict.passed && outcome.exitStatus == 0;
    result.message = outcome.verdict.message;
    if (outcome.exitStatus != 0) {
      result.ending = "exited with status " + std::to_string(outcome.exitStatus);
    }
    break;
  case tChildOutcome::tEnd::Signalled:
    result.ending = SignalName(outcome.signal);
    result.message = outcome.verdict.message;
    break;
  case tChildOutcome::tEnd::TimedOut:
    result.ending = "timed out after " + std::to_string(timeout.count()) + " ms";
    break;
  case tChildOutcome::tEnd::Exited:
    result.ending = "ended with status " + std::to_string(outcome.exitStatus) + " before reporting";
    result.message = outcome.verdict.message;
    break;
  }
  if (!result.passed) {
    result.trace = outcome.traceTail;
    result.errors = outcome.errorTail;
    // Under a sanitizer the fault's signal is caught and reported there: say what it was.
    if (const std::string cause = SanitizerCause(outcome.errorTail);
        !cause.empty() && !result.ending.empty()) {
      // A failure reported with exit status 0 has no ending, so sanitizer text among its errors is
      // not added as a cause.
      result.ending += " (" + cause + ")";
    }
  }
  return result;
}

tValidationReport Validate(const tValidationSettings& settings,
                           const std::function<void(const tCheckResult&)>& onResult) {
  tValidationReport report;
  report.module = settings.module;
  report.seed = settings.seed;
  auto run = [&](const std::vector<tCheck>& checks) {
    for (const tCheck& check : checks) {
      report.results.push_back(RunCheck(check, settings.timeout));
      // The reference handed on holds only until the next push_back, which may move the results; a
      // listener that keeps one must copy it.
      if (onResult) {
        onResult(report.results.back());
      }
    }
  };
  run(ExportChecks(settings));
  run(CallOrderChecks(settings));
  run(BlockSizeChecks(settings));
  run(AreaChecks(settings));
  run(HandleChecks(settings));

  // Run apart from the groups because its message is data: "12 40" is parsed into two codes and
  // then shown as "2 kinds of message". When discovery fails, its message stays as it is and the
  // callback checks get an empty list.
  tCheckResult discovery = RunCheck(DiscoverBlankCallbacks(settings), settings.timeout);
  const std::vector<uint32_t> codes =
      discovery.passed ? ParseCodes(discovery.message) : std::vector<uint32_t>{};
  if (discovery.passed) {
    discovery.message = std::to_string(codes.size()) + " kinds of message";
  }
  report.results.push_back(discovery);
  if (onResult) {
    onResult(report.results.back());
  }
  run(CallbackChecks(settings, codes));
  run(SavedStateChecks(settings));
  return report;
}

} // namespace pthost::validate
