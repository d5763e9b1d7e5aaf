/*
 * Walks a control tree and gives each widget an adapted font, leaving the rule itself to the
 * model's AdaptedFont. AdaptFonts supplies the screen resolution, AdaptFontsAtDpi treats the root
 * without shrinking, and AdaptChildren recurses through everything below it.
 */
#include "forms/qt/AdaptFonts.h"

#include <QAbstractSpinBox>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <cmath>

#include "forms/model/FormScaling.h"
#include "forms/qt/ScreenMetrics.h"

namespace pt {

namespace {

bool IsEditField(const QWidget& widget) {
  return qobject_cast<const QLineEdit*>(&widget) != nullptr ||
         qobject_cast<const QTextEdit*>(&widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(&widget) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr;
}

// The model's rule on the widget's font; a font sized in points converts to pixels at the
// design resolution and back.
void AdaptFont(QWidget& widget, bool shrink, int dpiX) {
  QFont font = widget.font();
  const bool inPixels = font.pixelSize() > 0;
  // At a design resolution of 96 this is 0.75, so a 10 pt font gives 10 / 0.75 = 13.33, rounded to
  // 13 pixels.
  const double pointsPerPixel = 72.0 / kDesignDpi;
  const tFontDesign design{font.family().toStdString(),
                           inPixels ? font.pixelSize()
                                    : static_cast<int32_t>(std::lround(font.pointSizeF() / pointsPerPixel)),
                           font.bold()};
  const tFontDesign adapted = AdaptedFont(design, shrink, dpiX);
  // Returning here leaves the widget without a font set on it, so it goes on inheriting from its
  // parent.
  if (adapted == design) {
    return;
  }
  font.setFamily(QString::fromStdString(adapted.face));
  if (adapted.pixels != design.pixels) {
    if (inPixels) {
      font.setPixelSize(adapted.pixels);
    } else {
      // Subtracts from the widget's own point size, because converting the rounded pixels back
      // would shift fractional sizes.
      font.setPointSizeF(font.pointSizeF() - 2);
    }
  }
  widget.setFont(font);
}

void AdaptChildren(QWidget& parent, bool shrink, int dpiX) {
  for (QObject* object : parent.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child == nullptr) {
      continue;
    }
    // The exemption covers this child alone; the recursion passes the caller's shrink on.
    AdaptFont(*child, shrink && !IsEditField(*child), dpiX);
    AdaptChildren(*child, shrink, dpiX);
  }
}

} // namespace

void AdaptFontsAtDpi(QWidget& control, bool shrink, int dpiX) {
  if (dpiX == kDesignDpi) {
    return;
  }
  AdaptFont(control, false, dpiX);
  AdaptChildren(control, shrink, dpiX);
}

void AdaptFonts(QWidget& control, bool shrink) {
  static const int dpiX = MainScreen().dpiX;
  AdaptFontsAtDpi(control, shrink, dpiX);
}

} // namespace pt
