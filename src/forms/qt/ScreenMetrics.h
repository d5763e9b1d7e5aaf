#pragma once

#include <QRect>

#include "forms/model/FormScaling.h" // kDesignScreenWidth

namespace pt {

// What the forms and dialogs need to know about the main monitor. Forms are laid out for
// a screen 1024 pixels wide at 96 dots per inch and adapt to others; tests replace the
// monitor with ScopedScreenMetrics instead of depending on the display they run on.
struct tScreenMetrics {
  QRect geometry; // the main monitor, in screen coordinates
  int dpiX = 96;  // horizontal pixels per inch
};

// `rect` moved the least that puts it wholly inside `area`; one larger than `area` keeps its
// top left corner there.
QRect MovedInside(QRect rect, const QRect& area);

tScreenMetrics MainScreen();

// The part of the main monitor that windows may take (without the desktop's panels); all of
// a monitor that ScopedScreenMetrics put in its place.
QRect MainScreenArea();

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
