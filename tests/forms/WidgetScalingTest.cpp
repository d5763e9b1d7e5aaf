/*
 * Builds a small widget tree, scales it by one half with ScaleWidgetTree and checks which sizes
 * and fonts changed.
 */
#include "forms/qt/WidgetScaling.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <memory>

#include "forms/qt/QtRuntime.h"

namespace pt {
namespace {

TEST(WidgetScaling, ShrinksTheWindowFixedSizesAndSetFonts) {
  QtRuntime qt;
  QWidget window;
  window.resize(400, 300);
  QFont pixelFont = window.font();
  pixelFont.setPixelSize(16);
  window.setFont(pixelFont);
  auto* fixed = new QLabel(&window);
  fixed->setFixedSize(100, 21);
  QFont pointFont = fixed->font();
  pointFont.setPointSizeF(12);
  fixed->setFont(pointFont);
  // Has no font of its own, so it takes the 12 points of its parent; scaled as well as inherited,
  // it would end at 3 instead of 6.
  auto* inheriting = new QLabel(fixed);
  auto* free = new QLabel(&window);
  free->setMinimumWidth(10);

  ScaleWidgetTree(window, 0.5);

  EXPECT_EQ(window.size(), QSize(200, 150));
  EXPECT_EQ(window.font().pixelSize(), 8);
  // 21 * 0.5 is 10.5, which rounds up to 11.
  EXPECT_EQ(fixed->minimumSize(), QSize(50, 11));
  EXPECT_EQ(fixed->maximumSize(), QSize(50, 11));
  EXPECT_DOUBLE_EQ(fixed->font().pointSizeF(), 6.0);
  EXPECT_DOUBLE_EQ(inheriting->font().pointSizeF(), 6.0) << "an inherited font follows its parent";
  EXPECT_EQ(free->minimumWidth(), 10) << "only fixed sizes are scaled; layouts place the rest";
  EXPECT_EQ(free->maximumWidth(), QWIDGETSIZE_MAX);
}

} // namespace
} // namespace pt
