#pragma once
// Headless printing: the module names its print forms and macros; the host fills the
// form's template (kept in the database) with the value of every macro it names.
// Templates write a macro as %NAME%.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pthost {

class Host;
struct OpenBlank;

struct PrintedOrder {
  int32_t form = 0;
  std::string macroHelp;
  // Every macro the help names, with its value.
  std::vector<std::pair<std::string, std::string>> macros;
  std::string text;
};

// The module's print forms (pmGetPrintForms).
std::vector<int32_t> PrintForms(Host& host);
// Prints the blank on its first print form (or `form` when given): asks the macro help,
// the value of every macro it names, and fills the form's template.
PrintedOrder PrintBlank(Host& host, const OpenBlank& blank, int32_t form = 0);
// The macro's value as text (pmGetMacroValue): texts as they are, money with its
// decimals, times as "DD.MM.YYYY HH:MM".
std::string MacroText(Host& host, const OpenBlank& blank, const std::string& macro);

} // namespace pthost
