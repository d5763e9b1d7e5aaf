#include <filesystem>
#include <iostream>

#include "app/Commands.h"
#include "app/CommandErrors.h"
#include "core/Database.h"
#include "core/Schema.h"

namespace pthost {

namespace {

void Describe(const std::string& path, Database& store) {
  std::cout << path << ": schema version " << store.UserVersion()
            << (store.Created() ? ", created with the demo data" : ", up to date") << '\n';
}

// Removes the store and what SQLite keeps beside it; only a file that opens as a database
// is removed, so a mistyped path never deletes somebody's document.
void RemoveStore(const std::string& path) {
  if (path == ":memory:" || !std::filesystem::exists(path))
    return;
  { Database check(path, Database::Raw{}); }
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(path + suffix);
}

} // namespace

void AddDbCommand(CLI::App& app, GlobalOptions& options) {
  auto* db = app.add_subcommand("db", "the host's database: init, reset or path");
  AddCommonOptions(*db, options, kDbOption);
  db->require_subcommand(0, 1);
  db->callback([db] {
    if (db->get_subcommands().empty())
      std::cout << db->help();
  });
  auto* init =
      db->add_subcommand("init", "create the database (schema and demo data) or bring it up to date");
  AddCommonOptions(*init, options, kDbOption);
  init->callback([&options] {
    const std::string path = DatabasePath(options);
    ReportingDatabaseErrors(path, [&] {
      Database store(path);
      Describe(path, store);
    });
  });
  auto* reset = db->add_subcommand("reset", "throw the database away and create it anew with the demo data");
  AddCommonOptions(*reset, options, kDbOption);
  reset->callback([&options] {
    const std::string path = DatabasePath(options);
    ReportingDatabaseErrors(path, [&] {
      RemoveStore(path);
      Database store(path);
      Describe(path, store);
    });
  });
  auto* where = db->add_subcommand("path", "print where the database is");
  AddCommonOptions(*where, options, kDbOption);
  where->callback([&options] { std::cout << DatabasePath(options) << '\n'; });
}

} // namespace pthost
