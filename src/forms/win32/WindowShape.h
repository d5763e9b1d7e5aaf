#pragma once

#include <windows.h>

namespace pt {

// Shapes a frameless window as its main area plus the same area moved by the shadow's size:
// black panels along the right and bottom edges then show as a drop shadow, and nothing
// outside the two rectangles is drawn. The window owns the region afterwards.
void ShapeWithShadow(HWND window, int shadowWidth, int shadowHeight);

} // namespace pt
