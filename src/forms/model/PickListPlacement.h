#pragma once

// Where a pick list opens and how large it is: the same rules for every back-end, in screen
// pixels.

namespace pt {

// Width rules of a pick list besides a width in pixels (0 or more).
inline constexpr int plFitLines = -1;    // the widest line plus a small margin
inline constexpr int plAnchorWidth = -2; // the anchor control's width
// Height rules: the height follows the lines; these two open the list upward from the anchor.
inline constexpr int plUpward = -3;
inline constexpr int plUpwardToo = -4;

// The list's size before any rule sizes it: its design client size.
inline constexpr int kPickListDesignWidth = 269;
inline constexpr int kPickListDesignHeight = 207;

// A rectangle in screen pixels; right and bottom lie just outside it.
struct tScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  [[nodiscard]] int Width() const { return right - left; }
  [[nodiscard]] int Height() const { return bottom - top; }
  friend bool operator==(const tScreenRect&, const tScreenRect&) = default;
};

struct tPickListRequest {
  bool hasAnchor = false;
  tScreenRect anchor; // the anchor control's client area on the screen
  int dy = 0;         // from the anchor's corner, or screen coordinates without an anchor
  int dx = 0;
  int widthRule = plFitLines;
  int heightRule = 0;
  tScreenRect bounds; // the bounds control's client area, or the screen
};

// The list of `lineCount` lines whose widest line is `widestLine` pixels wide, each line
// `itemHeight` high: placed at the anchor, sized by the rules and kept inside the bounds. A
// list that would end past the right edge moves left rather than lose the ends of its lines
// (a subscriber's address); only one wider than the bounds is cut. One that would end below
// them is cut there, not moved up over its field.
tScreenRect PickListRect(const tPickListRequest& request, int lineCount, int widestLine, int itemHeight);

} // namespace pt
