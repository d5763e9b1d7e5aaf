#pragma once

// The caller's tHtmlSurface seen as a QImage that paints straight into its bits.

#include <QImage>
#include <optional>

namespace pt::htmdraw {

// nullopt for a record that is missing, too small or describes no usable image (no
// pixels, rows shorter than the width or not 32-bit aligned, more bytes than fit in memory).
std::optional<QImage> SurfaceImage(const void* deviceContext);

} // namespace pt::htmdraw
