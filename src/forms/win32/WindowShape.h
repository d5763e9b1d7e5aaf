#pragma once

#include <windows.h>

#include "forms/model/FormShape.h"

namespace pt {

// Gives the window the outline the model computed: the union of the main area and the same
// area moved by the shadow's size, so that the black shadow panels show as a drop shadow and
// nothing outside the two rectangles is drawn. The window owns the region afterwards.
void ApplyWindowShape(HWND window, const tWindowShape& shape);

} // namespace pt
