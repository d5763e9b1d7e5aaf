#include "app/Runs.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "core/directory/AccessNumber.h"
#include "core/store/Store.h"
#include "core/host/Host.h"
#include "core/scenarios/ScenarioRunner.h"
#include "desk/QtFormCommands.h"

namespace pthost {

namespace {

void WriteTrace(const Trace& trace, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file)
    throw std::runtime_error(path + ": cannot be written");
  if (path.ends_with(".jsonl") || path.ends_with(".json"))
    trace.WriteJsonLines(file);
  else
    trace.WriteText(file);
}

} // namespace

int RunScenarioFiles(const GlobalOptions& options, const std::vector<std::string>& files, std::ostream& out,
                     const AfterScenario& after) {
  // A broken scenario stops the run before the database is touched.
  std::vector<Scenario> scenarios;
  try {
    for (const std::string& file : files)
      scenarios.push_back(LoadScenario(file));
  } catch (const ScenarioError& error) {
    std::cerr << "pt-host: " << error.what() << '\n';
    return kExitBadScenario;
  }
  try {
    const std::unique_ptr<Database> store = OpenStore(DatabasePath(options));
    Database& db = *store;
    const DateTime start = scenarios.front().start.value_or(DefaultStartTime());
    Host host(db, options.module, start);
    ProvideAccessNumber(db, options.module, std::cerr);
    QtFormCommands forms;
    bool passed = true;
    for (const Scenario& scenario : scenarios) {
      if (scenario.start)
        host.Clock().Set(*scenario.start);
      host.ClearParamOverrides();
      ScenarioRunner runner(host, out, &forms);
      const RunResult result = runner.Run(scenario);
      passed = passed && result.passed;
      if (after)
        after(host, runner);
    }
    if (!options.trace.empty())
      WriteTrace(host.GetTrace(), options.trace);
    return passed ? kExitOk : kExitFailed;
  } catch (const std::exception& error) {
    std::cerr << "pt-host: " << error.what() << '\n';
    return kExitFailed;
  }
}

} // namespace pthost
