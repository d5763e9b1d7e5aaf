/*
 * Changes colours by editing a copy of the widget's palette and setting it back, which keeps its
 * other roles.
 */
#include "forms/qt/FormLook.h"

#include <QPalette>

namespace pt {

void Paint(QWidget& widget, const QColor& background) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, background);
  // Edits and lists fill with Base, plain widgets with Window.
  palette.setColor(QPalette::Base, background);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

void SetTextColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  widget.setPalette(palette);
}

// Reads one of the two roles SetTextColour sets.
QColor TextColour(const QWidget& widget) { return widget.palette().color(QPalette::Text); }

} // namespace pt
