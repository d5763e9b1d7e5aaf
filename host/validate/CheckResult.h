#pragma once
// How one check ended, as the reports show it.

#include <string>
#include <vector>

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

} // namespace pthost::validate
