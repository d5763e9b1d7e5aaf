#pragma once

#include <windows.h>

namespace pt {

// Shapes a captioned window as its client area without the shadow strips, united with the
// same area moved by the shadow's size: the black strips along the client's right and bottom
// edges then show as a drop shadow, and the caption and frame lie outside the shape. The
// window owns the region from then on.
void ShapeWithShadow(HWND window, int shadowWidth, int shadowHeight);

} // namespace pt
