#pragma once
// The plug-in's form commands reached through Qt: the module's form lives in this
// process, on the application the module shares with its host, and names its menu items.

#include "core/desk/FormCommands.h"

namespace pthost {

class QtFormCommands : public FormCommands {
public:
  bool Run(const std::string& item) override;
};

} // namespace pthost
