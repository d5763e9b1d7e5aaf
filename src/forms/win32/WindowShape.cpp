#include "forms/win32/WindowShape.h"

namespace pt {

void ApplyWindowShape(HWND window, const tWindowShape& shape) {
  HRGN outline = CreateRectRgn(shape.main.left, shape.main.top, shape.main.Right(), shape.main.Bottom());
  HRGN shadow =
      CreateRectRgn(shape.shadow.left, shape.shadow.top, shape.shadow.Right(), shape.shadow.Bottom());
  CombineRgn(outline, outline, shadow, RGN_OR);
  DeleteObject(shadow);
  // On success the system owns the region; on failure it is still ours.
  if (SetWindowRgn(window, outline, TRUE) == 0) {
    DeleteObject(outline);
  }
}

} // namespace pt
