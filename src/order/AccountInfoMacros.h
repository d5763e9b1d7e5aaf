#pragma once

// The macro syntax of account-panel templates.
//
// Every "%" starts a macro. When a letter (A-Z, a-z) follows it, the name runs over letters,
// digits and "_"; otherwise the name is empty. A "[" right after the name opens the format,
// which runs to the next "]" (or to the end); the macro ends after the "]". The whole macro
// is replaced by its value; text outside macros is copied unchanged.

#include <functional>
#include <string>
#include <string_view>

namespace pt {

struct tInfoMacro {
  std::string_view name;   // as written; empty for a lone "%"
  std::string_view format; // empty when there is no bracket part or it is empty
};

using tInfoMacroValue = std::function<std::string(const tInfoMacro&)>;

// The template with every macro replaced by valueOf(macro), called in template order.
std::string ExpandInfoMacros(std::string_view infoTemplate, const tInfoMacroValue& valueOf);

} // namespace pt
