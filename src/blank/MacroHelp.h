#pragma once

// Help texts of the print macros, one per class level. Each level's GetMacroHelp takes its
// parent's text and appends its own lines with AppendMacroHelp; lines are separated by
// CR LF, with none after the last.

#include <string>
#include <string_view>

namespace pt {

// The lines of each level, CR LF between them.
const std::string& BaseMacroHelp();    // tRMTBlank
const std::string& OrderMacroHelp();   // tCustomMTF5
const std::string& PINCodeMacroHelp(); // tPINCodeMTF

// parent + CR LF (when parent is not empty) + own.
std::string AppendMacroHelp(std::string_view parent, std::string_view own);

} // namespace pt
