#include "forms/model/PickListPlacement.h"

#include <gtest/gtest.h>

namespace pt {

namespace {

constexpr tScreenRect kScreen{0, 0, 1024, 768};
constexpr tScreenRect kField{100, 200, 200, 20};

tPickListRequest AtField(int widthRule, int heightRule = 0) {
  return {true, kField, kField.height, 0, widthRule, heightRule, kScreen, 269};
}

TEST(PickListRect, HeightFollowsTheLinesWithOneSpareLine) {
  const struct {
    int lines;
    int height;
  } cases[] = {{0, 48}, {2, 48}, {3, 64}, {10, 176}};
  for (const auto& c : cases) {
    EXPECT_EQ(PickListRect(AtField(0), c.lines, 0, 16).height, c.height) << c.lines << " lines";
  }
}

TEST(PickListRect, WidthRules) {
  EXPECT_EQ(PickListRect(AtField(150), 3, 400, 16).width, 150);
  EXPECT_EQ(PickListRect(AtField(plAnchorWidth), 3, 400, 16).width, 200);
  EXPECT_EQ(PickListRect(AtField(plFitLines), 3, 120, 16).width, 130);
  tPickListRequest unanchored = AtField(plAnchorWidth);
  unanchored.hasAnchor = false;
  EXPECT_EQ(PickListRect(unanchored, 3, 120, 16).width, 269); // the list's own
}

TEST(PickListRect, OpensUnderTheFieldOrTwoPixelsAboveIt) {
  EXPECT_EQ(PickListRect(AtField(200), 3, 0, 16), (tScreenRect{100, 220, 200, 64}));
  for (int rule : {plUpward, plUpwardToo}) {
    tPickListRequest request = AtField(200, rule);
    request.dy = 0;
    EXPECT_EQ(PickListRect(request, 3, 0, 16), (tScreenRect{100, 134, 200, 64})) << rule;
  }
  // Without an anchor (dx, dy) is the screen point, and upward means nothing.
  const tPickListRequest atPoint{false, {}, 50, 60, 100, plUpward, kScreen, 269};
  EXPECT_EQ(PickListRect(atPoint, 3, 0, 16), (tScreenRect{60, 50, 100, 64}));
}

TEST(PickListRect, StaysWhollyOnTheScreen) {
  // Near the bottom: cut at the edge, not moved up over the field.
  tPickListRequest low = AtField(200);
  low.anchor = {100, 700, 200, 20};
  EXPECT_EQ(PickListRect(low, 10, 0, 16), (tScreenRect{100, 720, 200, 48}));
  // Past the right edge: moved left whole.
  tPickListRequest right = AtField(300);
  right.anchor = {900, 200, 100, 20};
  EXPECT_EQ(PickListRect(right, 3, 0, 16), (tScreenRect{724, 220, 300, 64}));
  // Wider than the screen: moved onto the left edge and cut at the right one.
  EXPECT_EQ(PickListRect(AtField(2000), 3, 0, 16), (tScreenRect{0, 220, 1024, 64}));
  // Above or left of the bounds: shortened by the overlap, onto the edge.
  tPickListRequest high = AtField(200, plUpward);
  high.anchor = {-20, 30, 200, 20};
  high.dy = 0;
  EXPECT_EQ(PickListRect(high, 3, 0, 16), (tScreenRect{0, 0, 180, 28}));
}

TEST(PickListRect, AFieldBelowTheBoundsLeavesAnEmptyListNotANegativeOne) {
  tPickListRequest below = AtField(200);
  below.anchor = {100, 800, 200, 20};
  const tScreenRect rect = PickListRect(below, 3, 0, 16);
  EXPECT_EQ(rect.width, 200);
  EXPECT_EQ(rect.height, 0);
}

TEST(PickListRect, BoundsOfAControlInsteadOfTheScreen) {
  tPickListRequest inForm = AtField(200);
  inForm.bounds = {50, 50, 350, 230};
  EXPECT_EQ(PickListRect(inForm, 10, 0, 16), (tScreenRect{100, 220, 200, 60}));
}

} // namespace
} // namespace pt
