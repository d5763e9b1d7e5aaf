#include <QApplication>

#include <cstdlib>
#include <iostream>

#include "app/Commands.h"
#include "core/directory/AccessNumber.h"
#include "core/store/Store.h"
#include "workstation/Workstation.h"
#include "workstation/WorkstationWindow.h"

namespace pthost {

namespace {

// Without a display Qt would end the process on its own; say what is missing instead.
bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0')
      return true;
  }
  return false;
}

int RunWorkstation(const GlobalOptions& options) {
  if (!HasDisplay()) {
    std::cerr << "pt-host: the workstation is a window and needs a display (DISPLAY is not set)\n";
    return kExitFailed;
  }
  static int argc = 1;
  static char name[] = "pt-host";
  static char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  try {
    const std::unique_ptr<Database> store = OpenStore(DatabasePath(options));
    Database& db = *store;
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
