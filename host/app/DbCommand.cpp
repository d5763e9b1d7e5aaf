#include <iostream>

#include "app/Commands.h"
#include "core/store/Store.h"
#include "core/store/Schema.h"

namespace pthost {

void AddDbCommand(CLI::App& app, GlobalOptions& options) {
  auto* db = app.add_subcommand("db", "the host's database");
  db->require_subcommand(1);
  db->add_subcommand("init", "create the database (schema and demo data) or bring it up to date")
      ->callback([&options] {
        try {
          const std::string path = DatabasePath(options);
          const std::unique_ptr<Database> store = OpenStore(path);
          std::cout << store->Name() << ": schema version " << store->UserVersion()
                    << (store->Created() ? ", created with the demo data" : ", up to date") << '\n';
        } catch (const std::exception& error) {
          std::cerr << "pt-host: " << error.what() << '\n';
          throw CommandExit{kExitFailed};
        }
      });
  db->add_subcommand("path", "print where the database is")->callback([&options] {
    std::cout << WithoutPassword(DatabasePath(options)) << '\n';
  });
}

} // namespace pthost
