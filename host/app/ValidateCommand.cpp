// `pt-host validate`: the validator of host/validate on pt-host's command line.
#include "app/Commands.h"
#include "validate/ValidateCommand.h"

namespace pthost {

void AddValidateCommand(CLI::App& app, GlobalOptions& /*options*/) {
  validate::AddValidateCommand(app, [](int status) {
    if (status != kExitOk)
      throw CommandExit{status};
  });
}

} // namespace pthost
