#pragma once

class QWidget;

namespace pt {

// Shrinks or grows a window and everything in it by `factor`: its size, the fixed
// sizes of its controls and the fonts set on them (fonts that are only inherited
// follow their parent's). Positions follow through the layouts. For dialogs laid out by
// layouts; the forms place their controls from the scaled description instead.
void ScaleWidgetTree(QWidget& root, double factor);

} // namespace pt
