/*
 * Answers what the main monitor looks like, either from Qt's primary screen or from a replacement
 * put in place by a scope object. The replacement is one pointer shared by the whole program, so
 * nested scopes must end in the reverse order of their creation.
 */
#include "forms/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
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
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    metrics.geometry = screen->geometry();
    metrics.dpiX = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
  }
  return metrics;
}

double NarrowScreenScale() {
  const int width = MainScreen().geometry.width();
  // A screen 800 wide gives 800 / 1024 = 0.78125; without a screen the width is 0 and the scale
  // stays 1.
  return width > 0 && width < kDesignScreenWidth ? static_cast<double>(width) / kDesignScreenWidth : 1.0;
}

ScopedScreenMetrics::ScopedScreenMetrics(const tScreenMetrics& metrics)
    : previous_(overridden), metrics_(metrics) {
  overridden = &metrics_;
}

ScopedScreenMetrics::~ScopedScreenMetrics() { overridden = previous_; }

} // namespace pt
