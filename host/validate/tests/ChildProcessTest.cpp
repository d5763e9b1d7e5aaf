/*
 * Pins down how RunInChild tells apart a reported verdict, a signal, a time-out and an exit
 * without a verdict. Each test passes work that ends in one of these ways and compares the
 * outcome's fields. A return after raise, _Exit or the long sleep is not reached; it only gives
 * the lambda its return type.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "ChildProcess.h"

namespace pthost::validate {
namespace {

using namespace std::chrono_literals;

TEST(ChildProcess, AReportedVerdictComesBack) {
  for (const bool passed : {true, false}) {
    const tChildOutcome outcome = RunInChild([&] { return tVerdict{passed, "as told"}; }, 10s, 5);
    EXPECT_EQ(outcome.end, tChildOutcome::tEnd::Reported);
    EXPECT_EQ(outcome.verdict.passed, passed);
    EXPECT_EQ(outcome.verdict.message, "as told");
  }
}

TEST(ChildProcess, ACrashIsItsSignalWithTheLastTraceAndErrorLines) {
  const tChildOutcome outcome = RunInChild(
      [] {
        for (int i = 1; i <= 20; ++i) {
          TraceLine("step " + std::to_string(i));
        }
        // Four lines against a limit of 3, and two are expected back: frames must be dropped
        // before the tail is cut, or only the SUMMARY line would remain.
        std::fputs("==1==ERROR: something\n    #0 0x1 in f\n    #1 0x2 in g\nSUMMARY: it\n", stderr);
        // SIGKILL cannot be caught, so no handler in the child can turn it into another ending.
        std::raise(SIGKILL);
        return tVerdict{true, {}};
      },
      10s, 3);
  EXPECT_EQ(outcome.end, tChildOutcome::tEnd::Signalled);
  EXPECT_EQ(outcome.signal, SIGKILL);
  EXPECT_EQ(outcome.traceTail, (std::vector<std::string>{"step 18", "step 19", "step 20"}));
  EXPECT_EQ(outcome.errorTail, (std::vector<std::string>{"==1==ERROR: something", "SUMMARY: it"}))
      << "stack frames are left out";
}

TEST(ChildProcess, AHangIsKilledAtTheTimeOut) {
  const tChildOutcome outcome = RunInChild(
      [] {
        TraceLine("waiting");
        std::this_thread::sleep_for(1h);
        return tVerdict{true, {}};
      },
      200ms, 3);
  EXPECT_EQ(outcome.end, tChildOutcome::tEnd::TimedOut);
  // What was traced before the kill must still reach the parent.
  EXPECT_EQ(outcome.traceTail, std::vector<std::string>{"waiting"});
}

TEST(ChildProcess, AnExitWithoutVerdictIsItsStatus) {
  const tChildOutcome outcome = RunInChild(
      [] {
        std::_Exit(3);
        return tVerdict{true, {}};
      },
      10s, 3);
  EXPECT_EQ(outcome.end, tChildOutcome::tEnd::Exited);
  EXPECT_EQ(outcome.exitStatus, 3);
}

TEST(ChildProcess, AVerdictReportedBeforeTheProcessEndsKeepsTheExitStatus) {
  const tChildOutcome outcome = RunInChild(
      [] {
        // The verdict and the later status are kept side by side; RunCheck needs both to fail a
        // child that ends badly after reporting a pass.
        ReportVerdict({true, "early"});
        std::_Exit(5);
        return tVerdict{false, {}};
      },
      10s, 3);
  EXPECT_EQ(outcome.end, tChildOutcome::tEnd::Reported);
  EXPECT_TRUE(outcome.verdict.passed);
  EXPECT_EQ(outcome.exitStatus, 5);
}

} // namespace
} // namespace pthost::validate
