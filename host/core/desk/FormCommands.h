#pragma once
// The operator's commands that only the plug-in's own form offers (executing and
// duplicating an order have no message of the protocol). The headless core knows them
// only through this interface; host/desk gives it with the form's Qt menu items.

#include <string>

namespace pthost {

class FormCommands {
public:
  virtual ~FormCommands() = default;
  // Runs the form's command named `item` (a menu item such as "miExecute"), answering
  // every question the form asks on the way with its default button. False when the
  // form offers no such command.
  virtual bool Run(const std::string& item) = 0;
};

} // namespace pthost
