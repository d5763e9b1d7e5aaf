/*
 * Checks how windows are kept on the screen: first the plain move of a rectangle into an area,
 * then the order form's position, which uses the whole monitor for its first placing and the work
 * area afterwards.
 */
#include "forms/model/WindowPlacement.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

TEST(WindowPlacement, ARectangleMovesOntoTheAreaByItsRightAndBottomEdgesFirst) {
  const tScreenRect area{0, 0, 1024, 740};
  const struct {
    tScreenRect rect;
    tScreenRect expected;
  } cases[] = {
      {{10, 10, 100, 100}, {10, 10, 100, 100}},
      {{1000, 700, 100, 100}, {924, 640, 100, 100}},
      {{-50, -20, 100, 100}, {0, 0, 100, 100}},
      {{10, 10, 1100, 800}, {0, 0, 1100, 800}}, // larger than the area: onto its top left corner
  };
  // The left and top edges are settled last and so win: 1100 wide would first go to 1024 - 1100 =
  // -76, then to 0.
  for (const auto& c : cases) {
    EXPECT_EQ(RectMovedInside(c.rect, area), c.expected);
  }
}

TEST(WindowPlacement, TheOrderFormGoesTwoFifthsAcrossOnceThenStaysWhereItIsWhollyOnTheScreen) {
  const tScreenRect monitor{0, 0, 1024, 768};
  const tScreenRect workArea{0, 0, 1024, 740};
  const tScreenRect window{5, 5, 465, 521};
  // The window's centre goes to two fifths: 409 - 232 = 177, and (768 - 521) / 2 = 123.
  EXPECT_EQ(OrderFormPosition(monitor, workArea, window, window, true), (tScreenPoint{177, 123}));
  EXPECT_EQ(OrderFormPosition(monitor, workArea, {300, 100, 465, 521}, {300, 100, 465, 521}, false),
            (tScreenPoint{300, 100}));
  EXPECT_EQ(OrderFormPosition(monitor, workArea, {800, 500, 465, 521}, {800, 500, 465, 521}, false),
            (tScreenPoint{559, 219}));
  // A frame round the window is kept on the screen too.
  EXPECT_EQ(OrderFormPosition(monitor, workArea, {4, 24, 465, 521}, {0, 0, 473, 549}, false),
            (tScreenPoint{4, 24}));
  EXPECT_EQ(OrderFormPosition({0, 0, 0, 0}, workArea, window, window, true), std::nullopt);
}

} // namespace
} // namespace pt
