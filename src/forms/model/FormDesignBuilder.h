#pragma once

// How the form tables are made: each form class starts from its parent's table, changes and
// adds controls, and has the aligned controls' rectangles resolved again.

#include <string>

#include "forms/model/FormDesign.h"

namespace pt::design {

// Places every aligned control in what its parent leaves inside its bevel and border, parent
// by parent in table order. Aligned children stack in the order they are listed: tops from
// the top down, bottoms down to the bottom edge, lefts rightwards, rights ending at the right
// edge; client-aligned ones take what remains. Hidden controls take no room. A form with a
// "MainPanel" has it fill the window but for the shadow panels along the right and bottom.
void ResolveAlignment(tFormDesign& form);

// Appends a control (the reference holds until the next one is added).
tControlDesign& Add(tFormDesign& form, tControlKind kind, std::string name, std::string parent,
                    tDesignRect rect, tAlign align = tAlign::None);

tFormDesign BuildBaseForm();
tFormDesign BuildOrderForm();
tFormDesign BuildPINCodeForm();
tFormDesign BuildDorvanForm();

} // namespace pt::design
