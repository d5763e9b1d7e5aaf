#pragma once

#include <QRect>

namespace pt {

// What the forms and dialogs need to know about the main monitor. Forms are laid out for
// a screen 1024 pixels wide at 96 dots per inch and adapt to others; tests replace the
// monitor with ScopedScreenMetrics instead of depending on the display they run on.
struct tScreenMetrics {
  QRect geometry; // the main monitor, in screen coordinates
  int dpiX = 96;  // horizontal pixels per inch
};

// Forms are designed for screens this wide and shrunk on narrower ones.
inline constexpr int kDesignScreenWidth = 1024;

tScreenMetrics MainScreen();

// 1 on screens at least kDesignScreenWidth wide, else screen width / kDesignScreenWidth.
double NarrowScreenScale();

// Replaces the main monitor for its lifetime.
class ScopedScreenMetrics {
public:
  explicit ScopedScreenMetrics(const tScreenMetrics& metrics);
  ~ScopedScreenMetrics();
  ScopedScreenMetrics(const ScopedScreenMetrics&) = delete;
  ScopedScreenMetrics& operator=(const ScopedScreenMetrics&) = delete;

private:
  const tScreenMetrics* previous_;
  tScreenMetrics metrics_;
};

} // namespace pt
