#include <QApplication>

#include <iostream>

#include "app/Commands.h"
#include "core/AccessNumber.h"
#include "core/Database.h"
#include "workstation/Workstation.h"
#include "workstation/WorkstationWindow.h"

namespace pthost {

namespace {

int RunWorkstation(const GlobalOptions& options) {
  static int argc = 1;
  static char name[] = "pt-host";
  static char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  try {
    Database db(DatabasePath(options));
    Workstation workstation(db, options.module);
    workstation.Window().show();
    workstation.Window().BeginSignIn();
    return QApplication::exec() == 0 ? kExitOk : kExitFailed;
  } catch (const std::exception& error) {
    std::cerr << "pt-host: " << error.what() << '\n';
    return kExitFailed;
  }
}

} // namespace

void AddWorkstationCommand(CLI::App& app, GlobalOptions& options) {
  app.add_subcommand("workstation", "open the operator's workstation window with the module's form")
      ->callback([&options] { throw CommandExit{RunWorkstation(options)}; });
}

} // namespace pthost
