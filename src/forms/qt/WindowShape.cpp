#include "forms/qt/WindowShape.h"

#include <QRegion>
#include <QWidget>

namespace pt {

void ShapeWithShadow(QWidget& window, int shadowWidth, int shadowHeight) {
  const int width = window.width();
  const int height = window.height();
  const QRegion mainArea(0, 0, width - shadowWidth + 1, height - shadowHeight + 1);
  const QRegion shadowArea(shadowWidth, shadowHeight, width - shadowWidth, height - shadowHeight);
  window.setMask(mainArea.united(shadowArea));
}

} // namespace pt
