/*
 * Adds the run command, which plays the given scenario files through RunScenarioFiles, asks for
 * the closing summary and ends by throwing CommandExit with the resulting code, on success too.
 */
#include <iostream>

#include "app/Commands.h"
#include "app/Runs.h"

namespace pthost {

void AddRunCommand(CLI::App& app, GlobalOptions& options) {
  auto* run = app.add_subcommand("run", "run scenario files against the module; exit 1 when one fails");
  AddCommonOptions(*run, options, kAllOptions, kFreshDemoData);
  // Shared with the callback, because parsing fills the list after this function has returned.
  auto files = std::make_shared<std::vector<std::string>>();
  run->add_option("scenario", *files, "scenario files (JSON)")->required();
  run->callback([&options, files] {
    throw CommandExit{RunScenarioFiles(WithFreshDemoData(options), *files, std::cout, {}, true)};
  });
}

} // namespace pthost
