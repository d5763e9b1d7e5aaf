#include "forms/model/PickListPlacement.h"

#include <algorithm>

namespace pt {

tScreenRect PickListRect(const tPickListFrame& frame, int32_t lineCount, int32_t widestLine,
                         int32_t itemHeight) {
  const int32_t originX = frame.dx + (frame.anchor ? frame.anchor->left : 0);
  const int32_t originY = frame.dy + (frame.anchor ? frame.anchor->top : 0);
  int32_t width = frame.designWidth;
  if (frame.widthRule >= 0) {
    width = frame.widthRule;
  } else if (frame.widthRule == plAnchorWidth && frame.anchor) {
    width = frame.anchor->width;
  } else if (frame.widthRule == plFitLines) {
    width = widestLine + 10; // the list has no border
  }
  const int32_t height = itemHeight * (lineCount > 2 ? lineCount + 1 : 3);
  // Inclusive edges from here on.
  int32_t left = originX;
  int32_t top = originY;
  const bool upward = frame.heightRule == plUpward || frame.heightRule == plUpwardToo;
  if (upward && frame.anchor) {
    top -= height + 2;
  }
  int32_t right = left + width - 1;
  int32_t bottom = top + height - 1;
  const tScreenRect& b = frame.bounds;
  const int32_t boundsRight = b.left + b.width - 1;
  const int32_t boundsBottom = b.top + b.height - 1;
  // A list that would end past the right edge moves left rather than lose the ends of its
  // lines (a subscriber's address); only one wider than the bounds is cut.
  if (right > boundsRight) {
    left = std::max(b.left, left - (right - boundsRight));
    right = left + width - 1;
  }
  top = std::max(top, b.top);
  left = std::max(left, b.left);
  bottom = std::min(bottom, boundsBottom);
  right = std::min(right, boundsRight);
  return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace pt
