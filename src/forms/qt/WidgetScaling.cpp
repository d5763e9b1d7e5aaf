/*
 * Scales a laid-out window in place: the root's font first, then the font and fixed sizes of each
 * descendant, and last the root's own size. The factor applies to current values, so calling twice
 * with 0.5 leaves about a quarter.
 */
#include "forms/qt/WidgetScaling.h"

#include <QFont>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "forms/model/FormScaling.h"

namespace pt {

namespace {

void ScaleFont(QWidget& widget, double factor) {
  if (!widget.testAttribute(Qt::WA_SetFont)) {
    return;
  }
  QFont font = widget.font();
  // Qt gives -1 as the pixel size of a font set in points.
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, Scaled(font.pixelSize(), factor)));
  } else if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * factor);
  }
  widget.setFont(font);
}

void ScaleFixedSize(QWidget& widget, double factor) {
  // Equal limits mark a fixed width.
  if (widget.minimumWidth() == widget.maximumWidth()) {
    widget.setFixedWidth(Scaled(widget.minimumWidth(), factor));
  }
  if (widget.minimumHeight() == widget.maximumHeight()) {
    widget.setFixedHeight(Scaled(widget.minimumHeight(), factor));
  }
}

} // namespace

void ScaleWidgetTree(QWidget& root, double factor) {
  ScaleFont(root, factor);
  for (QWidget* child : root.findChildren<QWidget*>()) {
    ScaleFont(*child, factor);
    ScaleFixedSize(*child, factor);
  }
  root.resize(Scaled(root.width(), factor), Scaled(root.height(), factor));
}

} // namespace pt
