#pragma once

// The text a menu shows beside an item for its short-cut: "Ins", "Ctrl+PgUp", "Shift+F10".

#include <string>

#include "forms/model/FormView.h"

namespace pt {

// Empty for no key.
[[nodiscard]] std::string ShortCutText(const tShortCut& shortCut);

} // namespace pt
