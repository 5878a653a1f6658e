/*
 * Checks that walkSegment calls its callback once for each grid point of a segment, in walk order.
 * The hand-walked table shows that the longer axis is stepped by one each time. The other
 * coordinate moves only once the accumulated step reaches a whole run along the longer axis. A
 * slanted segment is walked from its left end, or from its top end when steep, while axis-aligned
 * segments keep their first end. The long-segment test checks the stamp count and that the stamps
 * are connected.
 */
#include "paint/segment_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tsl {
namespace {

using Points = std::vector<Point>;

Points walked(Point from, Point to) {
  Points out;
  // Collecting the points in callback order lets EXPECT_EQ check the order as well as the set.
  walkSegment(from, to, [&](Point p) { out.push_back(p); });
  return out;
}

TEST(SegmentWalk, StampsTheHandWalkedPoints) {
  struct Case {
    const char* what;
    Point from, to;
    Points expected;
  } cases[] = {
      {"one point", {3, 3}, {3, 3}, {{3, 3}}},
      {"down", {2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
      {"up, from the first end", {2, 4}, {2, 1}, {{2, 4}, {2, 3}, {2, 2}, {2, 1}}},
      {"right", {1, 2}, {4, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {"left, from the first end", {4, 2}, {1, 2}, {{4, 2}, {3, 2}, {2, 2}, {1, 2}}},
      // Shallow: the row changes only once the error reaches the whole run, late.
      {"shallow", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
      {"shallow, late steps", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}}},
      {"shallow leftwards walks from the left end", {4, 1}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
      {"shallow rising", {0, 1}, {4, 0}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}}},
      {"shallow rising leftwards", {4, 0}, {0, 1}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}}},
      {"steep", {0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}}},
      {"steep, late steps", {0, 0}, {2, 5}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}}},
      {"steep upwards walks from the top end", {1, 4}, {0, 0}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}}},
      {"steep leaning left", {0, 4}, {1, 0}, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {0, 4}}},
      {"diagonal is walked along x", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"diagonal backwards", {3, 3}, {0, 0}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"anti-diagonal", {3, 0}, {0, 3}, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      {"off the image", {-3, -1}, {1, 1}, {{-3, -1}, {-2, -1}, {-1, 0}, {0, 0}, {1, 1}}},
  };
  // For the (5, 2) case, x = 2 accumulates 4 < 5 and stays on row 0, while x = 3 accumulates 6 ≥ 5
  // and moves to row 1.
  for (const Case& c : cases) EXPECT_EQ(walked(c.from, c.to), c.expected) << c.what;
}

// Long segments in all four quadrants, each reaching 255 along at least one axis.
TEST(SegmentWalk, LongSegmentsReachTheOtherEndWithOneStampPerStep) {
  for (Point to : {Point{255, 97}, Point{-97, 255}, Point{-200, -201}, Point{13, -255}}) {
    const Points p = walked({0, 0}, to);
    // One stamp per step along the longer axis: for (255, 97), that is 256 points.
    ASSERT_EQ(p.size(), static_cast<std::size_t>(std::max(std::abs(to.x), std::abs(to.y)) + 1));
    // The walk may start from either end, so both orders are accepted.
    EXPECT_TRUE((p.front() == Point{0, 0} && p.back() == to) || (p.front() == to && p.back() == Point{0, 0}));
    // Each step moves at most one pixel on each axis. Together with the count, this means every
    // step advances the longer axis by exactly one, with no gaps and no repeats.
    for (std::size_t i = 1; i < p.size(); ++i)
      EXPECT_LE(std::max(std::abs(p[i].x - p[i - 1].x), std::abs(p[i].y - p[i - 1].y)), 1);
  }
}

}  // namespace
}  // namespace tsl
