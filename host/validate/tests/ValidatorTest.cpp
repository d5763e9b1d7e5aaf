// Whole runs of the validator: the deliberately broken module fails exactly the checks of
// its four faults, with how its child ended and the last trace lines. (The plug-in module
// of this build is validated through pt-host's command line, a test of its own.)

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "ValidateCommand.h"
#include "Validator.h"

namespace pthost::validate {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The fixed seed makes the runs repeatable. 600 flips are just enough for two byte-flip checks,
// one of 500 and one of 100, so the division into portions is covered as well.
tValidationSettings Settings(const std::string& module, uint64_t seed = 7) {
  tValidationSettings settings;
  settings.module = module;
  settings.seed = seed;
  settings.richState = DefaultRichState();
  settings.byteFlips = 600;
  settings.timeout = std::chrono::seconds(60);
  return settings;
}

// Keyed "group: name", as the terminal output shows a check. Passed checks are left out, so at()
// on the map throws, and thereby fails the test, when an expected failure did not happen.
std::map<std::string, tCheckResult> Failures(const tValidationReport& report) {
  std::map<std::string, tCheckResult> failed;
  for (const tCheckResult& result : report.results) {
    if (!result.passed) {
      failed[result.group + ": " + result.name] = result;
    }
  }
  return failed;
}

// True when at least one trace line contains the text, wherever in the line it stands.
bool TraceMentions(const tCheckResult& result, const std::string& text) {
  for (const std::string& line : result.trace) {
    if (line.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Validating the module starts a child for each check, so the suite does it once and its tests
// share the report. They must only read it, or the result would depend on their order.
class BrokenModuleTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { report_ = new tValidationReport(Validate(Settings(PT_BROKEN_MODULE))); }
  static void TearDownTestSuite() { delete report_; }
  static tValidationReport* report_;
};
tValidationReport* BrokenModuleTest::report_ = nullptr;

TEST_F(BrokenModuleTest, FailsExactlyTheChecksOfItsFaults) {
  std::vector<std::string> failed;
  for (const auto& [name, result] : Failures(*report_)) {
    failed.push_back(name);
  }
  // The list must match in full: a fault no longer detected fails the test, and so does a false
  // alarm. The saved-state checks are absent because this module has to pass them.
  EXPECT_THAT(failed,
              ::testing::UnorderedElementsAre(
                  "exports: the three entry points and nothing else", "block sizes: pmSaveState",
                  "out-of-line areas: pmSaveState", "handles: unknown handles", "handles: released handles",
                  "handles: forged handles", "call order: no callback inside PT_Finalize"));
}

TEST_F(BrokenModuleTest, CrashesAreFailedChecksWithTheirEndingAndTrace) {
  const auto failed = Failures(*report_);
  // These are the four checks in which the fault kills the child: a state written past a short
  // block, and handles used as an index into gBlanks without a check.
  for (const char* crash : {"block sizes: pmSaveState", "handles: unknown handles",
                            "handles: released handles", "handles: forged handles"}) {
    const tCheckResult& result = failed.at(crash);
    // A plain build dies of SIGSEGV; under AddressSanitizer its report ends the child.
    EXPECT_THAT(result.ending, Not(IsEmpty())) << crash;
    // The child died before it could report, so these lines show that its trace reaches the parent
    // even then.
    EXPECT_TRUE(TraceMentions(result, "PT_ProcessMessage")) << crash;
  }
  EXPECT_TRUE(TraceMentions(failed.at("block sizes: pmSaveState"), "pmSaveState handle"));
  EXPECT_TRUE(TraceMentions(failed.at("handles: released handles"), "pmSaveState handle"));
}

TEST_F(BrokenModuleTest, FaultsFoundByComparisonSayWhatChanged) {
  const auto failed = Failures(*report_);
  // Log is the extra function that broken_module.c exports.
  EXPECT_EQ(failed.at("exports: the three entry points and nothing else").message, "also exports: Log");
  const tCheckResult& area = failed.at("out-of-line areas: pmSaveState");
  // SaveState in broken_module.c copies its 16-byte header to byte 13 of the block whatever the
  // capacity, hence the 13. The remainder of the message is left open.
  EXPECT_THAT(area.message, StartsWith("length 0x0: changed the offset 13"));
  EXPECT_THAT(area.ending, IsEmpty()) << "the module did not crash there";
}

TEST(Validator, AChildEndedByASanitizerSaysWhatItFound) {
  // The child prints an imitation of a sanitizer's report, so the test works in a plain build too.
  const tCheck check{"group", "name", [] {
                       std::fputs(
                           "==7==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000010 (pc 0x1 bp "
                           "0x2 sp 0x3 T0)\n    #0 0x1 in f\n",
                           stderr);
                       std::_Exit(1);
                       // Not reached, but it gives the lambda the verdict as its return type,
                       // which a check's function must have.
                       return Pass();
                     }};
  const tCheckResult result = RunCheck(check, std::chrono::seconds(10));
  EXPECT_FALSE(result.passed);
  // The ending quotes the report's first line from the sanitizer's name to the address, without
  // the process number before it and the registers after it. The errors keep that line whole and
  // drop the stack frame.
  EXPECT_EQ(
      result.ending,
      "ended with status 1 before reporting (AddressSanitizer: SEGV on unknown address 0x000000000010)");
  EXPECT_EQ(result.errors,
            std::vector<std::string>{
                "==7==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000010 (pc 0x1 bp "
                "0x2 sp 0x3 T0)"});
}

TEST(Validator, TheSameSeedReplaysTheSameRun) {
  // The handle the broken module crashed on is the last line of the trace.
  auto unknownHandles = [](uint64_t seed) {
    // Runs the first handle check alone, not a whole validation, and returns its trace.
    const tValidationSettings settings = Settings(PT_BROKEN_MODULE, seed);
    return RunCheck(HandleChecks(settings).at(0), settings.timeout).trace;
  };
  const std::vector<std::string> first = unknownHandles(42);
  EXPECT_THAT(first, Not(IsEmpty()));
  EXPECT_EQ(unknownHandles(42), first);
  // Without this a generator that ignored the seed would pass. Both seeds are fixed, so whether
  // the traces differ is not left to chance from run to run.
  EXPECT_NE(unknownHandles(43), first);
}

TEST(ValidateCommandTest, AModuleThatIsNotThereIsOneErrorAndExitCodeTwo) {
  tValidateOptions options;
  options.module = "/nonexistent/pt_Nothing.so";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunValidate(options, out, err), 2);
  // Empty because the module is looked for before the line with the seed is printed.
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "pt-host: /nonexistent/pt_Nothing.so: no such module file\n");
}

} // namespace
} // namespace pthost::validate
