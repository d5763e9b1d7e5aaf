#include "app/Runs.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/CommandErrors.h"
#include "core/directory/AccessNumber.h"
#include "core/host/Host.h"
#include "core/scenarios/ScenarioRunner.h"
#include "core/store/Store.h"
#include "desk/HeadlessQt.h"
#include "desk/QtFormCommands.h"

namespace pthost {

namespace {

bool IsJsonLines(const std::string& path) { return path.ends_with(".jsonl") || path.ends_with(".json"); }

// Opened before the run, so that a path that cannot be written is refused before anything
// happens; each scenario's trace is appended as it ends.
class TraceFile {
public:
  explicit TraceFile(const std::string& path) : path_(path) {
    if (path_.empty())
      return;
    file_.open(path_, std::ios::binary | std::ios::trunc);
    if (!file_)
      throw std::runtime_error(path_ + ": the trace cannot be written there");
  }

  void Append(const Trace& trace) {
    if (path_.empty())
      return;
    if (IsJsonLines(path_))
      trace.WriteJsonLines(file_);
    else
      trace.WriteText(file_);
    file_.flush();
    if (!file_)
      throw std::runtime_error(path_ + ": the trace could not be written");
  }

private:
  std::string path_;
  std::ofstream file_;
};

} // namespace

int RunScenarioFiles(const GlobalOptions& options, const std::vector<std::string>& files, std::ostream& out,
                     const AfterScenario& after, bool summary) {
  // A broken scenario or trace path stops the run before the database is touched.
  std::vector<Scenario> scenarios;
  std::unique_ptr<TraceFile> trace;
  try {
    for (const std::string& file : files)
      scenarios.push_back(LoadScenario(file));
    trace = std::make_unique<TraceFile>(options.trace);
  } catch (const std::exception& error) {
    std::cerr << "pt-host: " << error.what() << '\n';
    return kExitBadScenario;
  }
  PrepareHeadlessQt();
  const std::string dbPath = DatabasePath(options);
  try {
    const std::unique_ptr<Database> store = OpenStore(dbPath);
    Database& db = *store;
    int passed = 0;
    int failed = 0;
    for (const Scenario& scenario : scenarios) {
      // Each scenario has a host and a module of its own: what one showed or left behind
      // in the module is never counted against the next.
      Host host(db, options.module, scenario.start.value_or(DefaultStartTime()));
      if (passed + failed == 0)
        ProvideAccessNumber(db, options.module, std::cerr);
      QtFormCommands forms;
      ScenarioRunner runner(host, out, &forms);
      const RunResult result = runner.Run(scenario);
      ++(result.passed ? passed : failed);
      if (after)
        after(host, runner);
      trace->Append(host.GetTrace());
    }
    if (summary)
      out << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? kExitOk : kExitFailed;
  } catch (const std::exception& error) {
    ReportFailure(error, dbPath);
    return kExitFailed;
  }
}

} // namespace pthost
