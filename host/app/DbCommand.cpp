/*
 * Adds the db command with its init, reset and path subcommands. Each callback works out the path
 * only when it runs, since the options it captured by reference are filled by parsing; init and
 * reset then open the store under ReportingDatabaseErrors and print its state.
 */
#include <iostream>

#include "app/CommandErrors.h"
#include "app/Commands.h"
#include "core/store/Store.h"

namespace pthost {

namespace {

void Describe(Database& store) {
  std::cout << store.Name() << ": schema version " << store.UserVersion()
            << (store.Created() ? ", created with the demo data" : ", up to date") << '\n';
}

} // namespace

void AddDbCommand(CLI::App& app, GlobalOptions& options) {
  auto* db = app.add_subcommand("db", "the host's database: init, reset or path");
  AddCommonOptions(*db, options, kDbOption);
  db->require_subcommand(0, 1);
  // This callback runs for the parent even when a subcommand was given, so the help is printed
  // only when none was.
  db->callback([db] {
    if (db->get_subcommands().empty())
      std::cout << db->help();
  });
  auto* init =
      db->add_subcommand("init", "create the database (schema and demo data) or bring it up to date");
  AddCommonOptions(*init, options, kDbOption);
  init->callback([&options] {
    const std::string path = DatabasePath(options);
    // The store is a temporary that lives until Describe has printed, and is closed right after.
    ReportingDatabaseErrors(path, [&] { Describe(*OpenStore(path)); });
  });
  // A PostgreSQL database keeps what is not the host's: only the host's tables go.
  auto* reset = db->add_subcommand(
      "reset", "throw the host's tables away and create them anew with the demo data (SQLite or PostgreSQL)");
  AddCommonOptions(*reset, options, kDbOption);
  reset->callback([&options] {
    const std::string path = DatabasePath(options);
    ReportingDatabaseErrors(path, [&] { Describe(*ResetStore(path)); });
  });
  auto* where = db->add_subcommand("path", "print where the database is");
  // DatabasePath creates the data folder here too when no database is given; the printed URI
  // carries no password.
  AddCommonOptions(*where, options, kDbOption);
  where->callback([&options] { std::cout << WithoutPassword(DatabasePath(options)) << '\n'; });
}

} // namespace pthost
