#pragma once

// Small helpers the order forms build their controls with: names, fonts and colours.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include "forms/qt/ScreenMetrics.h" // kDesignScreenWidth

namespace pt {

// Controls carry the names of the form's layout, for descendants, tests and diagnostics.
template <class TWidget> TWidget* Named(TWidget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

inline QFont PixelFont(const char* family, int pixels, bool bold) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Fills the control's background with the colour.
void Paint(QWidget& widget, const QColor& background);
// The colour of the control's text (labels and edits alike).
void SetTextColour(QWidget& widget, const QColor& colour);
[[nodiscard]] QColor TextColour(const QWidget& widget);

} // namespace pt
