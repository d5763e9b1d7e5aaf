#pragma once

class QWidget;

namespace pt {

// Fonts of a control tree for screens that are not at 96 dots per inch: every font named
// "MS Sans Serif" becomes "Arial"; with `shrink`, the fonts of the children that are not
// edit fields also lose 2 points when they are above 9. The control's own font never
// shrinks. A font already adapted is never changed again.
//
// AdaptFonts reads the main monitor's horizontal resolution once and keeps it; at 96 it
// does nothing. AdaptFontsAtDpi applies the rule for a given resolution.
void AdaptFonts(QWidget& control, bool shrink);
void AdaptFontsAtDpi(QWidget& control, bool shrink, int dpiX);

} // namespace pt
