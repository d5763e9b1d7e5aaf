#pragma once

// Where the forms' windows go on the screen.

#include <optional>

#include "forms/model/FormView.h"

namespace pt {

// The rectangle moved, never resized, to lie inside the area as far as it fits: by its right
// and bottom edges first, then by its left and top ones.
tScreenRect RectMovedInside(tScreenRect rect, const tScreenRect& area);

// Where the order form's window goes (its top left corner, as `window` gives it; `frame` is its
// outer rectangle): the first time two fifths across and centred down the main monitor; after
// that where the host or the operator put it, as long as it lies wholly on the work area. None
// without a monitor.
std::optional<tScreenPoint> OrderFormPosition(const tScreenRect& monitor, const tScreenRect& workArea,
                                              const tScreenRect& window, const tScreenRect& frame,
                                              bool firstTime);

} // namespace pt
