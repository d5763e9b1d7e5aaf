#include "forms/win32/WindowShape.h"

namespace pt {

void ShapeWithShadow(HWND window, int shadowWidth, int shadowHeight) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  // The same two rectangles as the Qt form's mask: the main area reaches one pixel into the
  // shadow so that the two overlap and leave no seam.
  HRGN shape = CreateRectRgn(0, 0, width - shadowWidth + 1, height - shadowHeight + 1);
  HRGN shadow = CreateRectRgn(shadowWidth, shadowHeight, width, height);
  CombineRgn(shape, shape, shadow, RGN_OR);
  DeleteObject(shadow);
  // On success the system owns the region; on failure it is still ours.
  if (SetWindowRgn(window, shape, TRUE) == 0) {
    DeleteObject(shape);
  }
}

} // namespace pt
