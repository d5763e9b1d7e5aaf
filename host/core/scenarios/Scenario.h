#pragma once
// Scenario files: JSON with a name, optional start time and host parameters, and steps.
// A file is checked completely before anything runs; a broken one is refused with its
// file, line and field.
//
//   {"name": "...", "start": "2024-01-31 10:00:00", "params": {"104": 1},
//    "steps": [{"step": "open"}, {"step": "set", "fields": {"DestCode": "495"}}, ...]}

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/protocol/Trace.h"
#include "core/base/VirtualClock.h"

namespace pthost {

class ScenarioError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct ScenarioStep {
  std::string kind;
  int line = 0;
  Json args; // the step's object, checked against its kind
};

struct Scenario {
  std::string file;
  std::string name;
  std::optional<DateTime> start;
  std::map<int32_t, int64_t> params;
  std::vector<ScenarioStep> steps;
};

// Parses and checks; throws ScenarioError "file:line: field: what is wrong".
Scenario ParseScenario(const std::string& file, const std::string& text);
Scenario LoadScenario(const std::string& path);

// "2024-01-31 10:00:00" -> date-time.
std::optional<DateTime> ParseDateTime(const std::string& text);

} // namespace pthost
