/*
 * Chooses a wanted window position, moves the outer frame into the work area, and gives the window
 * the same shift.
 */
#include "forms/model/WindowPlacement.h"

#include <algorithm>

namespace pt {

tScreenRect RectMovedInside(tScreenRect rect, const tScreenRect& area) {
  rect.left = std::min(rect.left + rect.width, area.left + area.width) - rect.width;
  rect.top = std::min(rect.top + rect.height, area.top + area.height) - rect.height;
  // The left and top edges come last so that they win when the rectangle is too large: width 120
  // in an area from 0 to 100 gives -20, then 0.
  rect.left = std::max(rect.left, area.left);
  rect.top = std::max(rect.top, area.top);
  return rect;
}

std::optional<tScreenPoint> OrderFormPosition(const tScreenRect& monitor, const tScreenRect& workArea,
                                              const tScreenRect& window, const tScreenRect& frame,
                                              bool firstTime) {
  if (monitor.width <= 0 || monitor.height <= 0) {
    return std::nullopt;
  }
  tScreenPoint at{window.left, window.top};
  if (firstTime) {
    // The window's centre goes to two fifths: 1920 wide with an 800 window gives 768 - 400 = 368.
    at = {monitor.left + monitor.width * 2 / 5 - window.width / 2,
          monitor.top + (monitor.height - window.height) / 2};
  }
  tScreenRect outer = frame;
  outer.left += at.x - window.left;
  outer.top += at.y - window.top;
  const tScreenRect inside = RectMovedInside(outer, workArea);
  return tScreenPoint{at.x + inside.left - outer.left, at.y + inside.top - outer.top};
}

} // namespace pt
