/*
 * Registers the workstation subcommand and runs it. RunWorkstation probes the display before Qt
 * starts, then opens the store, shows the window, begins the sign-in and stays in the event loop
 * until the window is done. The callback throws the resulting status as a CommandExit, which main
 * turns into the exit code of the process.
 */
#include <QApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/CommandErrors.h"
#include "app/Commands.h"
#include "core/directory/AccessNumber.h"
#include "core/store/Store.h"
#include "workstation/Workstation.h"
#include "workstation/WorkstationLocale.h"
#include "workstation/WorkstationWindow.h"

namespace pthost {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Qt ends the process with an abort when it cannot reach its display; find out first and
// say what is missing in one line. Nothing is said when the display is there.
std::optional<std::string> DisplayProblem() {
  const std::string platform = Environment("QT_QPA_PLATFORM");
  // An unset platform is probed like "xcb", because X11 may then be what Qt picks.
  if (!platform.empty() && !platform.starts_with("xcb"))
    return std::nullopt; // the user chose another platform; Qt speaks for it
  const std::string display = Environment("DISPLAY");
  if (display.empty()) {
    // Without DISPLAY, a Wayland session is left to Qt only when no platform was asked for; an
    // explicit "xcb" still gets the message below.
    if (platform.empty() && !Environment("WAYLAND_DISPLAY").empty())
      return std::nullopt;
    return "the workstation is a window and needs a display (DISPLAY is not set)";
  }
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  // xcb_connect returns a connection object even when it fails, so the failure has to be asked
  // for, and the object is given back in both cases.
  const bool reached = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (reached)
    return std::nullopt;
  return "cannot open the display \"" + display + "\" (is the X server running, and may this user use it?)";
}

int RunWorkstation(const GlobalOptions& options) {
  if (const std::optional<std::string> problem = DisplayProblem()) {
    std::cerr << "pt-host: " << *problem << '\n';
    return kExitFailed;
  }
  // QApplication keeps references to argc and argv and may change them, so they are writable and
  // outlive it.
  static int argc = 1;
  static char name[] = "pt-host";
  static char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  SpeakRussian(application);
  const std::string dbPath = DatabasePath(options);
  try {
    // Declared before the workstation, the store is destroyed after it, so the reference handed
    // over stays valid throughout.
    const std::unique_ptr<Database> store = OpenStore(dbPath);
    Database& db = *store;
    Workstation workstation(db, options.module);
    workstation.Window().show();
    workstation.Window().BeginSignIn();
    return QApplication::exec() == 0 ? kExitOk : kExitFailed;
  } catch (const std::exception& error) {
    ReportFailure(error, dbPath);
    return kExitFailed;
  }
}

} // namespace

void AddWorkstationCommand(CLI::App& app, GlobalOptions& options) {
  auto* workstation =
      app.add_subcommand("workstation", "open the operator's workstation window with the module's form");
  AddCommonOptions(*workstation, options, kModuleOption | kDbOption);
  workstation->callback([&options] { throw CommandExit{RunWorkstation(options)}; });
}

} // namespace pthost
