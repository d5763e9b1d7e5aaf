#include "forms/win32/dialogs/WindowShape.h"

namespace pt {

void ShapeWithShadow(HWND window, int shadowWidth, int shadowHeight) {
  RECT frame{};
  GetWindowRect(window, &frame);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  RECT area{};
  GetClientRect(window, &area);
  // The client area in window coordinates: past the caption and the frame.
  const int left = client.x - frame.left;
  const int top = client.y - frame.top;
  const int right = left + area.right;
  const int bottom = top + area.bottom;
  const HRGN shape = CreateRectRgn(left + shadowWidth, top + shadowHeight, right, bottom);
  const HRGN main = CreateRectRgn(left, top, right - shadowWidth, bottom - shadowHeight);
  CombineRgn(shape, shape, main, RGN_OR);
  DeleteObject(main);
  SetWindowRgn(window, shape, TRUE);
}

} // namespace pt
