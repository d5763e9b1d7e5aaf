#include "forms/model/PickListPlacement.h"

#include <algorithm>

namespace pt {

namespace {

int WidthOf(const tPickListRequest& request, int widestLine) {
  if (request.widthRule >= 0) {
    return request.widthRule;
  }
  if (request.widthRule == plAnchorWidth && request.hasAnchor) {
    return request.anchor.Width();
  }
  if (request.widthRule == plFitLines) {
    return widestLine + 10; // the list has no border
  }
  return kPickListDesignWidth;
}

} // namespace

tScreenRect PickListRect(const tPickListRequest& request, int lineCount, int widestLine, int itemHeight) {
  const int left = request.hasAnchor ? request.anchor.left + request.dx : request.dx;
  int top = request.hasAnchor ? request.anchor.top + request.dy : request.dy;
  const int height = itemHeight * (lineCount > 2 ? lineCount + 1 : 3);
  const bool upward = request.heightRule == plUpward || request.heightRule == plUpwardToo;
  if (upward && request.hasAnchor) {
    top -= height + 2;
  }
  tScreenRect rect{left, top, left + WidthOf(request, widestLine), top + height};

  const tScreenRect& bounds = request.bounds;
  if (rect.right > bounds.right) {
    const int shift = std::min(rect.right - bounds.right, std::max(0, rect.left - bounds.left));
    rect.left -= shift;
    rect.right -= shift;
  }
  rect.left = std::max(rect.left, bounds.left);
  rect.top = std::max(rect.top, bounds.top);
  rect.right = std::min(rect.right, bounds.right);
  rect.bottom = std::min(rect.bottom, bounds.bottom);
  return rect;
}

} // namespace pt
