#pragma once

// Where a pick list or check list opens and how large it is, from its placement rules
// (DialogAsks.h), whatever draws it.

#include <cstdint>
#include <optional>

#include "forms/model/FormView.h"

namespace pt {

struct tPickListFrame {
  std::optional<tScreenRect> anchor; // the anchor control on the screen; none: (dx, dy) are screen points
  int32_t dy = 0;
  int32_t dx = 0;
  int32_t widthRule = plFitLines;
  int32_t heightRule = 0;
  tScreenRect bounds;      // the bounds control on the screen, or the main monitor's work area
  int32_t designWidth = 0; // the list's width in its description, where no width rule applies
};

// The screen rectangle of a list of `lineCount` lines whose widest line is `widestLine` pixels
// wide, each line `itemHeight` high: placed at the anchor, sized by the rules, moved left rather
// than past the right edge, and cut to stay inside the bounds.
tScreenRect PickListRect(const tPickListFrame& frame, int32_t lineCount, int32_t widestLine,
                         int32_t itemHeight);

} // namespace pt
