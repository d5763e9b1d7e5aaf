#pragma once

// The shadowed window shape: the main area plus the same area moved by the shadow panels'
// size, with the window's caption and sizing frame (from the system's metrics) left outside.

#include <cstdint>

#include "forms/model/FormDesign.h"

namespace pt {

// What the back-end reads from the window system; zero for a frameless window.
struct tSystemMetrics {
  int32_t captionHeight = 0; // of a window caption
  int32_t frameWidth = 0;    // of a sizing frame, horizontally
  int32_t frameHeight = 0;   // of a sizing frame, vertically
};

// Two rectangles in window coordinates (right and bottom exclusive, as a region takes them);
// the window's region is their union.
struct tWindowShape {
  tDesignRect main;   // the main panel's area
  tDesignRect shadow; // the same moved right and down by the shadow's size
  friend constexpr bool operator==(const tWindowShape&, const tWindowShape&) = default;
};

// `window` is the window's outer size (frame included); `shadow` the shadow panels' size.
[[nodiscard]] tWindowShape ShadowedShape(tDesignSize window, tShadowDesign shadow,
                                         const tSystemMetrics& metrics);

} // namespace pt
