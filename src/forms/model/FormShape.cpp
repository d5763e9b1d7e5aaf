#include "forms/model/FormShape.h"

namespace pt {

tWindowShape ShadowedShape(tDesignSize window, tShadowDesign shadow, const tSystemMetrics& metrics) {
  const int32_t clientTop = metrics.captionHeight + metrics.frameHeight;
  // Both rectangles end where the frame starts; the main one reaches one pixel under the
  // shadow panels so that no gap shows between the two.
  const int32_t mainRight = window.width - shadow.width - metrics.frameWidth + 1;
  const int32_t mainBottom = window.height - shadow.height - metrics.frameHeight + 1;
  const tDesignRect main{metrics.frameWidth, clientTop, mainRight - metrics.frameWidth,
                         mainBottom - clientTop};
  const int32_t shadowLeft = metrics.frameWidth + shadow.width;
  const int32_t shadowTop = clientTop + shadow.height;
  const tDesignRect moved{shadowLeft, shadowTop, window.width - metrics.frameWidth - shadowLeft,
                          window.height - metrics.frameHeight - shadowTop};
  return {main, moved};
}

} // namespace pt
