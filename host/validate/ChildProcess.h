#pragma once
// Runs one piece of work in a forked child with a time-out, so that a crash or a hang in
// the module under test ends only that piece. The parent keeps the last lines of the child's
// trace and, apart, the last lines of its standard error (where a sanitizer or the module's
// toolkit writes), leaving out the frames of a stack trace.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Verdict.h"

namespace pthost::validate {

struct tChildOutcome {
  enum class tEnd { Reported, Exited, Signalled, TimedOut };
  tEnd end = tEnd::Exited;
  tVerdict verdict;   // when Reported
  int exitStatus = 0; // when Exited without a verdict, or after the verdict
  int signal = 0;     // when Signalled
  std::vector<std::string> traceTail;
  std::vector<std::string> errorTail;
};

// Runs `work` in a child. `work` returns the verdict; the child then leaves with _exit(0)
// unless `work` ends the process itself. The child is killed after `timeout`.
tChildOutcome RunInChild(const std::function<tVerdict()>& work, std::chrono::milliseconds timeout,
                         std::size_t tailLines);

// A line of trace from inside a child (no-op in the parent).
void TraceLine(const std::string& line);

// Hands the verdict to the parent early, for work that then ends the process itself.
void ReportVerdict(const tVerdict& verdict);

} // namespace pthost::validate
