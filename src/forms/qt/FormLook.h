#pragma once

// The colours of a control, as the forms set and read them.

#include <QColor>
#include <QWidget>

namespace pt {

// Fills the control's background with the colour.
void Paint(QWidget& widget, const QColor& background);
// The colour of the control's text (labels and edits alike).
void SetTextColour(QWidget& widget, const QColor& colour);
[[nodiscard]] QColor TextColour(const QWidget& widget);

} // namespace pt
