#include "app/Commands.h"

#include <cstdlib>
#include <filesystem>

namespace pthost {

const std::vector<CommandInstaller>& Commands() {
  static const std::vector<CommandInstaller> commands = {
      &AddDemoCommand,     &AddRunCommand,         &AddDbCommand,
      &AddValidateCommand, &AddWorkstationCommand, &AddSeatsCommand,
  };
  return commands;
}

std::string DatabasePath(const GlobalOptions& options) {
  if (!options.db.empty())
    return options.db;
  std::filesystem::path folder;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0')
    folder = data;
  else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    folder = std::filesystem::path(home) / ".local" / "share";
  else
    folder = ".";
  folder /= "pt-host";
  std::filesystem::create_directories(folder);
  return (folder / "pt-host.db").string();
}

} // namespace pthost
