/*
 * Checks a caller's surface record field by field and wraps its pixels in a QImage without copying
 * them. The pixel memory therefore has to outlive the returned image.
 */
#include "SurfaceImage.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "order/HtmlRenderer.h"

namespace pt::htmdraw {

std::optional<QImage> SurfaceImage(const void* deviceContext) {
  if (deviceContext == nullptr) {
    return std::nullopt;
  }
  // Only the size field is read before the size is known to cover the whole record.
  uint32_t structSize = 0;
  std::memcpy(&structSize, deviceContext, sizeof structSize);
  if (structSize < sizeof(tHtmlSurface)) {
    return std::nullopt;
  }
  tHtmlSurface surface;
  std::memcpy(&surface, deviceContext, sizeof surface);
  // Widened to 64 bits first: a width of 600000000 needs 2400000000 bytes per row, more than an
  // int32_t holds.
  const int64_t rowBytes = int64_t{surface.width} * 4;
  if (surface.bits == nullptr || surface.width <= 0 || surface.height <= 0 ||
      surface.bytesPerLine < rowBytes || surface.bytesPerLine % 4 != 0 ||
      reinterpret_cast<uintptr_t>(surface.bits) % 4 != 0 ||
      int64_t{surface.bytesPerLine} * surface.height > std::numeric_limits<qsizetype>::max() / 2) {
    return std::nullopt;
  }
  // Four bytes per pixel, which the row length and alignment checks above rely on.
  return QImage(surface.bits, surface.width, surface.height, surface.bytesPerLine,
                QImage::Format_ARGB32_Premultiplied);
}

} // namespace pt::htmdraw
