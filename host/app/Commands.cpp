/*
 * Holds the table of subcommand installers and the rules for the options they share.
 * AddCommonOptions binds the chosen options to the caller's GlobalOptions, and after parsing
 * DatabasePath or WithFreshDemoData settles what an empty database option means.
 */
#include "app/Commands.h"

#include <cstdlib>
#include <filesystem>

namespace pthost {

namespace {

// A variable that is set but empty counts as unset; without either one the folder is pt-host under
// the current directory.
std::filesystem::path DataFolder() {
  std::filesystem::path folder;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0')
    folder = data;
  else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    folder = std::filesystem::path(home) / ".local" / "share";
  else
    folder = ".";
  return folder / "pt-host";
}

} // namespace

const std::vector<CommandInstaller>& Commands() {
  static const std::vector<CommandInstaller> commands = {
      &AddDemoCommand,     &AddRunCommand,         &AddDbCommand,
      &AddValidateCommand, &AddWorkstationCommand, &AddSeatsCommand,
  };
  return commands;
}

void AddCommonOptions(CLI::App& command, GlobalOptions& options, unsigned which,
                      const std::string& dbDefault) {
  // Each option writes straight into the field of options, so the same option on a command and on
  // its subcommand fills one value.
  if ((which & kModuleOption) != 0)
    command.add_option("--module", options.module, "the plug-in module to load")->default_str(options.module);
  if ((which & kDbOption) != 0)
    command
        .add_option("--db", options.db,
                    "the database: an SQLite file (\":memory:\" for a throw-away one) or a postgresql:// URI")
        ->default_str(dbDefault.empty() ? DefaultDatabasePath() : dbDefault);
  if ((which & kTraceOption) != 0)
    command.add_option("--trace", options.trace,
                       "write the full trace there (.jsonl: JSON lines, else text)");
}

GlobalOptions WithFreshDemoData(GlobalOptions options) {
  // Works on its own copy, so the caller's options keep the empty path.
  if (options.db.empty())
    options.db = ":memory:";
  return options;
}

std::string DefaultDatabasePath() { return (DataFolder() / "pt-host.db").string(); }

std::string DatabasePath(const GlobalOptions& options) {
  if (!options.db.empty())
    return options.db;
  // SQLite creates a missing file but not a missing folder, so the folder has to exist before the
  // default path is opened.
  std::filesystem::create_directories(DataFolder());
  return DefaultDatabasePath();
}

} // namespace pthost
