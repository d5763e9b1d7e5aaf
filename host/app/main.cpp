// pt-host: the reference host of a payment-type plug-in module.
#include <iostream>

#include "app/Commands.h"
#include "core/base/InstallLayout.h"

int main(int argc, char** argv) {
  CLI::App app{"pt-host: loads a payment-type plug-in module and plays the workstation's part"};
  app.require_subcommand(1);
  pthost::GlobalOptions options;
  // The default is set before parsing, so a module given on the command line is not overwritten by
  // it.
  options.module = pthost::CurrentLayout().module.string();
  pthost::AddCommonOptions(app, options);
  for (const pthost::CommandInstaller install : pthost::Commands())
    install(app, options);
  // Subcommand callbacks run inside parse, which lets their CommandExit arrive here. A request for
  // help is a ParseError too, and app.exit prints it and returns 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  } catch (const pthost::CommandExit& exit) {
    return exit.code;
  }
  return pthost::kExitOk;
}
