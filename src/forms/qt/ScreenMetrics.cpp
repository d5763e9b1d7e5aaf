/*
 * Answers queries about the main monitor from Qt's primary screen, unless a live
 * ScopedScreenMetrics has pointed the shared `overridden` at its own copy.
 */
#include "forms/qt/ScreenMetrics.h"

#include "forms/model/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace pt {

namespace {
const tScreenMetrics* overridden = nullptr;
} // namespace

tScreenMetrics MainScreen() {
  if (overridden != nullptr) {
    return *overridden;
  }
  tScreenMetrics metrics;
  // With no screen the geometry stays empty and dpiX stays 96.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    metrics.geometry = screen->geometry();
    metrics.dpiX = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
  }
  return metrics;
}

QRect MainScreenArea() {
  if (overridden != nullptr) {
    return overridden->geometry;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect MovedInside(QRect rect, const QRect& area) {
  const tScreenRect moved = RectMovedInside({rect.x(), rect.y(), rect.width(), rect.height()},
                                            {area.x(), area.y(), area.width(), area.height()});
  return {moved.left, moved.top, moved.width, moved.height};
}

double NarrowScreenScale() { return NarrowScreenFactor(MainScreen().geometry.width()); }

// Scopes nest through `previous_` and must end in reverse order of their start. Ending an outer
// one first would let the inner one put back a pointer to destroyed metrics.
ScopedScreenMetrics::ScopedScreenMetrics(const tScreenMetrics& metrics)
    : previous_(overridden), metrics_(metrics) {
  overridden = &metrics_;
}

ScopedScreenMetrics::~ScopedScreenMetrics() { overridden = previous_; }

} // namespace pt
