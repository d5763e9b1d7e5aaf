#include "forms/model/PickListPlacement.h"

#include <algorithm>

namespace pt {

namespace {

int WidthOf(const tPickListRequest& request, int widestLine) {
  if (request.widthRule >= 0) {
    return request.widthRule;
  }
  if (request.widthRule == plAnchorWidth && request.hasAnchor) {
    return request.anchor.width;
  }
  if (request.widthRule == plFitLines) {
    return widestLine + 10; // the list has no border
  }
  return request.designWidth;
}

} // namespace

tScreenRect PickListRect(const tPickListRequest& request, int lineCount, int widestLine, int itemHeight) {
  int left = request.hasAnchor ? request.anchor.left + request.dx : request.dx;
  int top = request.hasAnchor ? request.anchor.top + request.dy : request.dy;
  const int height = itemHeight * (lineCount > 2 ? lineCount + 1 : 3);
  const bool upward = request.heightRule == plUpward || request.heightRule == plUpwardToo;
  if (upward && request.hasAnchor) {
    top -= height + 2;
  }
  int right = left + WidthOf(request, widestLine);
  int bottom = top + height;

  const tScreenRect& bounds = request.bounds;
  const int boundsRight = bounds.left + bounds.width;
  const int boundsBottom = bounds.top + bounds.height;
  if (right > boundsRight) {
    const int shift = std::min(right - boundsRight, std::max(0, left - bounds.left));
    left -= shift;
    right -= shift;
  }
  left = std::max(left, bounds.left);
  top = std::max(top, bounds.top);
  right = std::min(right, boundsRight);
  bottom = std::min(bottom, boundsBottom);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

} // namespace pt
