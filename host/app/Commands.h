#pragma once
// The command line: options every command shares, and the subcommands. A subcommand is
// one function that adds itself to the application; Commands.cpp lists them.

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace pthost {

struct GlobalOptions {
  std::string module; // the plug-in module to load
  std::string db;     // the database: an SQLite file or a PostgreSQL connection URI
  std::string trace;  // where to write the full trace (".jsonl": JSON lines, else text)
};

// Thrown by a command to end the program with its exit code.
struct CommandExit {
  int code;
};

using CommandInstaller = void (*)(CLI::App& app, GlobalOptions& options);

const std::vector<CommandInstaller>& Commands();

// Exit codes of every command.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;      // a missing module, a refused start-up, a failed scenario
constexpr int kExitBadScenario = 2; // a scenario file that cannot be run

void AddDemoCommand(CLI::App& app, GlobalOptions& options);
void AddRunCommand(CLI::App& app, GlobalOptions& options);
void AddDbCommand(CLI::App& app, GlobalOptions& options);
void AddValidateCommand(CLI::App& app, GlobalOptions& options);
void AddWorkstationCommand(CLI::App& app, GlobalOptions& options);
void AddSeatsCommand(CLI::App& app, GlobalOptions& options);

// Which of the shared options a command takes.
enum CommonOption : unsigned { kModuleOption = 1, kDbOption = 2, kTraceOption = 4 };
constexpr unsigned kAllOptions = kModuleOption | kDbOption | kTraceOption;

// Adds the shared options to `command`, so that they may stand before or after the
// subcommand's name and its --help lists them with their defaults. `dbDefault` is what
// --help shows as the database's default (empty: the user's data folder).
void AddCommonOptions(CLI::App& command, GlobalOptions& options, unsigned which = kAllOptions,
                      const std::string& dbDefault = {});

// The demo and the scenario runs spend the demo accounts' money: without --db they run on a
// fresh copy of the demo data each time, so that they give the same result however often
// they run, and leave the user's database alone.
constexpr const char* kFreshDemoData = ":memory: (fresh demo data each run)";
GlobalOptions WithFreshDemoData(GlobalOptions options);

// The database path: --db, else the user's data folder (created).
std::string DatabasePath(const GlobalOptions& options);
// Where the database lives when --db is not given; creates nothing.
std::string DefaultDatabasePath();

} // namespace pthost
