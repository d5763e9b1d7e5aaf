#pragma once

// Where a pick list opens and how large it is: the same rules for every back-end, in screen
// pixels. The width and height rules are those of DialogAsks.h.

#include "forms/model/DialogAsks.h"
#include "forms/model/FormView.h"

namespace pt {

struct tPickListRequest {
  bool hasAnchor = false;
  tScreenRect anchor; // the anchor control's client area on the screen
  int dy = 0;         // from the anchor's corner, or screen coordinates without an anchor
  int dx = 0;
  int widthRule = plFitLines;
  int heightRule = 0;
  tScreenRect bounds;  // the bounds control's client area, or the screen
  int designWidth = 0; // the list's own width, for a rule that gives none
};

// The list of `lineCount` lines whose widest line is `widestLine` pixels wide, each line
// `itemHeight` high: placed at the anchor, sized by the rules and kept inside the bounds. A
// list that would end past the right edge moves left rather than lose the ends of its lines
// (a subscriber's address); only one wider than the bounds is cut. One that would end below
// them is cut there, not moved up over its field.
tScreenRect PickListRect(const tPickListRequest& request, int lineCount, int widestLine, int itemHeight);

} // namespace pt
