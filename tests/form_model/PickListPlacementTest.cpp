/*
 * Checks how a pick list's rectangle follows from its frame, its line count and the measured text.
 * Each case is a frame giving an optional anchor, the offsets down and across, a width or width
 * rule, flags and limits. The size is worked out first, and the result is then fitted to the
 * screen or bounds.
 */
#include "forms/model/PickListPlacement.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

TEST(PickListRect, SizesPlacesAndCutsTheList) {
  const tScreenRect screen{0, 0, 1024, 768};
  const tScreenRect anchor{100, 700, 150, 20};
  const struct {
    const char* name;
    tPickListFrame frame;
    int32_t lines;
    tScreenRect expected;
  } cases[] = {
      {"two lines are three high", {std::nullopt, 100, 50, 200, 0, screen}, 2, {50, 100, 200, 48}},
      {"ten lines are eleven high", {std::nullopt, 100, 50, 200, 0, screen}, 10, {50, 100, 200, 176}},
      {"widest line plus ten", {std::nullopt, 0, 10, plFitLines, 0, screen}, 3, {10, 0, 130, 64}},
      {"no width rule: the design's", {std::nullopt, 0, 10, -7, 0, screen, 269}, 3, {10, 0, 269, 64}},
      {"near the bottom: cut, not moved", {std::nullopt, 700, 0, 100, 0, screen}, 10, {0, 700, 100, 68}},
      {"past the right edge: moved left, its lines whole",
       {std::nullopt, 0, 1000, 100, 0, screen},
       1,
       {924, 0, 100, 48}},
      {"wider than the screen: cut", {std::nullopt, 0, 10, 1100, 0, screen}, 1, {0, 0, 1024, 48}},
      {"above and left: onto the edge, shortened",
       {std::nullopt, -10, -20, 100, 0, screen},
       3,
       {0, 0, 80, 54}},
      {"anchor's width", {anchor, 0, 0, plAnchorWidth, 0, screen}, 1, {100, 700, 150, 48}},
      {"below the anchor by dy", {anchor, 20, 5, 100, 0, screen}, 1, {105, 720, 100, 48}},
      {"upward ends two pixels above the anchor point",
       {anchor, 0, 0, 100, plUpward, screen},
       3,
       {100, 634, 100, 64}},
      {"upward too", {anchor, 0, 0, 100, plUpwardToo, screen}, 3, {100, 634, 100, 64}},
      {"upward needs an anchor", {std::nullopt, 100, 0, 100, plUpward, screen}, 3, {0, 100, 100, 64}},
      {"inside a bounds control", {anchor, 0, 0, 100, 0, {90, 600, 120, 150}}, 3, {100, 700, 100, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PickListRect(c.frame, c.lines, 120, 16), c.expected);
  }
}

} // namespace
} // namespace pt
