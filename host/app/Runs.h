#pragma once
// Running scenarios for the commands: every file checked before the database opens, one
// host for the run, the trace written at the end.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Commands.h"

namespace pthost {

class Host;
class ScenarioRunner;

// Called after each scenario with the host and the runner that played it.
using AfterScenario = std::function<void(Host&, ScenarioRunner&)>;

// Returns the exit code; `summary` ends the output with "N passed, M failed".
int RunScenarioFiles(const GlobalOptions& options, const std::vector<std::string>& files, std::ostream& out,
                     const AfterScenario& after = {}, bool summary = false);

} // namespace pthost
