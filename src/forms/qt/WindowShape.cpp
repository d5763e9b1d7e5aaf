#include "forms/qt/WindowShape.h"

#include <QRegion>
#include <QWidget>

#include "forms/model/FormShape.h"

namespace pt {

namespace {

QRegion RegionOf(const tDesignRect& rect) { return QRegion(rect.left, rect.top, rect.width, rect.height); }

} // namespace

void ShapeWithShadow(QWidget& window, int shadowWidth, int shadowHeight) {
  // A frameless window: no caption and no sizing frame lie in the way.
  const tWindowShape shape =
      ShadowedShape({window.width(), window.height()}, {shadowWidth, shadowHeight}, tSystemMetrics{});
  window.setMask(RegionOf(shape.main).united(RegionOf(shape.shadow)));
}

} // namespace pt
