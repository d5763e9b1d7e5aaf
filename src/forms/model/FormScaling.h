#pragma once

// Forms are designed for a screen 1024 pixels wide at 96 dots per inch. On a narrower screen
// the whole form shrinks by one factor; on another resolution the design's fonts change.

#include <cstdint>

#include "forms/model/FormDesign.h"

namespace pt {

inline constexpr int32_t kDesignScreenWidth = 1024;
inline constexpr int32_t kDesignDpi = 96;

// screen width / 1024 on a screen narrower than the design's, else 1 (also for an unknown
// width of 0 or less).
[[nodiscard]] double NarrowScreenFactor(int32_t screenWidth);

// A design length times the factor, rounded to the nearest pixel.
[[nodiscard]] int32_t Scaled(int32_t value, double factor);
// Edges are scaled, not sizes, so that neighbours stay flush after rounding.
[[nodiscard]] tDesignRect Scaled(const tDesignRect& rect, double factor);
[[nodiscard]] tDesignSize Scaled(const tDesignSize& size, double factor);
// Font heights shrink with the form, never below 1 pixel.
[[nodiscard]] tFontDesign Scaled(const tFontDesign& font, double factor);
// The whole form: client size, every rectangle and every font set on a control.
[[nodiscard]] tFormDesign Scaled(const tFormDesign& form, double factor);

// A font for a screen that is not at 96 dpi: "MS Sans Serif" (any case) becomes "Arial", and
// with `shrink` it loses 2 points when it is above 9 points. Any other face stays as it is,
// so a font already adapted never changes again. At 96 dpi nothing changes.
[[nodiscard]] tFontDesign AdaptedFont(const tFontDesign& font, bool shrink, int32_t dpiX);
// Edit fields keep their size when the other controls' fonts shrink.
[[nodiscard]] bool IsEditKind(tControlKind kind);

} // namespace pt
