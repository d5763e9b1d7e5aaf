#include "forms/qt/AdaptFonts.h"

#include <QAbstractSpinBox>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <cmath>

#include "forms/qt/ScreenMetrics.h"

namespace pt {

namespace {

constexpr int kDesignDpi = 96;
// Pixel-sized fonts of the layouts count their points at the design resolution.
constexpr double kPointsPerPixel = 72.0 / kDesignDpi;

bool IsEditField(const QWidget& widget) {
  return qobject_cast<const QLineEdit*>(&widget) != nullptr ||
         qobject_cast<const QTextEdit*>(&widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(&widget) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr;
}

void AdaptFont(QWidget& widget, bool shrink) {
  QFont font = widget.font();
  if (font.family().compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) != 0) {
    return;
  }
  font.setFamily(QStringLiteral("Arial"));
  if (shrink) {
    if (font.pixelSize() > 0) {
      if (font.pixelSize() * kPointsPerPixel > 9) {
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() - 2 / kPointsPerPixel)));
      }
    } else if (font.pointSizeF() > 9) {
      font.setPointSizeF(font.pointSizeF() - 2);
    }
  }
  widget.setFont(font);
}

void AdaptChildren(QWidget& parent, bool shrink) {
  for (QObject* object : parent.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child == nullptr) {
      continue;
    }
    AdaptFont(*child, shrink && !IsEditField(*child));
    AdaptChildren(*child, shrink);
  }
}

} // namespace

void AdaptFontsAtDpi(QWidget& control, bool shrink, int dpiX) {
  if (dpiX == kDesignDpi) {
    return;
  }
  AdaptFont(control, false);
  AdaptChildren(control, shrink);
}

void AdaptFonts(QWidget& control, bool shrink) {
  static const int dpiX = MainScreen().dpiX;
  AdaptFontsAtDpi(control, shrink, dpiX);
}

} // namespace pt
