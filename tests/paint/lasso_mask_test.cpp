/*
 * Checks that lassoMask turns a closed path of points and a box into an 8-bit coverage mask, with
 * mask pixel (0,0) at the box's top-left corner. The reference it is measured against samples each
 * pixel on a 4 by 4 grid and scales the count of samples with a nonzero winding number to 0..255.
 * The tests cover a square run both ways round, a self-crossing star, a wobbly outline whole and
 * clipped, a path with no area, and a box of zero size.
 */
#include "paint/lasso_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tsl {
namespace {

// Plain reference: the winding number of the path around each sample centre, counted per pixel.
int windingAround(const std::vector<Point>& path, double x, double y) {
  // Counts signed crossings of the horizontal ray through (x, y). An upward edge with the point on
  // its left (cross > 0) adds one, and a downward edge with the point on its right subtracts one.
  // The half-open test a.y <= y < b.y counts a vertex on the ray once, and the modulo closes the
  // path from the last point back to the first.
  int w = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Point a = path[i], b = path[(i + 1) % path.size()];
    const double cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
    if (a.y <= y && b.y > y && cross > 0) ++w;
    if (a.y > y && b.y <= y && cross < 0) --w;
  }
  return w;
}

// Samples sit at offsets 0.125, 0.375, 0.625 and 0.875 inside the pixel. The +8 rounds to nearest:
// 16 inside gives (4080 + 8) / 16 = 255, 8 inside gives 128, and 1 inside gives 16.
std::uint8_t referenceCoverage(const std::vector<Point>& path, int px, int py) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx)
      inside += windingAround(path, px + (sx + 0.5) / 4.0, py + (sy + 0.5) / 4.0) != 0;
  return static_cast<std::uint8_t>((inside * 255 + 8) / 16);
}

void expectMatchesReference(const std::vector<Point>& path, const Rect& box, const char* name) {
  // The mask is indexed relative to the box, so each pixel is compared with the reference at box.x
  // + x, box.y + y. ASSERT stops at the first mismatch so a bad mask does not flood the output.
  auto mask = lassoMask(path, box);
  ASSERT_TRUE(mask) << name;
  ASSERT_EQ(mask->width(), box.width);
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x)
      ASSERT_EQ(mask->pixel(x, y), referenceCoverage(path, box.x + x, box.y + y)) << name << " " << x << "," << y;
}

TEST(LassoMask, SquarePathIsTheRectangleWhicheverWayItRuns) {
  const std::vector<Point> clockwise = {{2, 3}, {7, 3}, {7, 9}, {2, 9}};
  const std::vector<Point> counter = {{2, 3}, {2, 9}, {7, 9}, {7, 3}};
  // The width is max x minus min x, 7 - 2, with no +1, because the corners lie on pixel
  // boundaries.
  EXPECT_EQ(boundingBox(clockwise).width, 5);
  EXPECT_EQ(boundingBox(clockwise).height, 6);
  for (const auto& path : {clockwise, counter}) {
    auto tight = lassoMask(path, boundingBox(path));
    ASSERT_TRUE(tight);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(tight->pixel(x, y), 255u);
    // Over a larger box, exactly the rectangle's pixels are covered.
    auto wide = lassoMask(path, {0, 0, 10, 12});
    ASSERT_TRUE(wide);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 10; ++x)
        EXPECT_EQ(wide->pixel(x, y), (x >= 2 && x < 7 && y >= 3 && y < 9) ? 255u : 0u) << x << "," << y;
  }
}

TEST(LassoMask, MatchesThePlainWindingReference) {
  // A pentagram: the winding rule fills its centre, where the even-odd rule would leave a hole.
  std::vector<Point> star;
  for (int i = 0; i < 5; ++i) {
    // Stepping by 4π/5 visits every second vertex of a pentagon, starting at the top, so the edges
    // cross into a star.
    const double angle = i * 4 * M_PI / 5 - M_PI / 2;
    star.push_back({static_cast<int>(std::lround(20 + 18 * std::cos(angle))),
                    static_cast<int>(std::lround(20 + 18 * std::sin(angle)))});
  }
  expectMatchesReference(star, boundingBox(star), "star");
  auto mask = lassoMask(star, {0, 0, 40, 40});
  // The centre is wound twice, which is nonzero, so it is fully covered.
  EXPECT_EQ(mask->pixel(20, 20), 255u);

  // A wobbly outline with slanted edges, a spike and a box that cuts it off.
  std::vector<Point> blob;
  for (int i = 0; i < 37; ++i) {
    const double angle = i * 2 * M_PI / 37;
    // Three lobes of ±5 around a radius of 14, plus a spike 12 longer at point 11. The static_cast
    // truncates rather than rounds.
    const double radius = 14 + 5 * std::sin(3 * angle) + (i == 11 ? 12 : 0);
    blob.push_back({static_cast<int>(30 + radius * std::cos(angle)), static_cast<int>(25 + radius * std::sin(angle))});
  }
  expectMatchesReference(blob, boundingBox(blob), "blob");
  // This box cuts the outline on several sides, which checks that clipped pixels still match the
  // reference at absolute coordinates.
  expectMatchesReference(blob, {25, 20, 30, 9}, "blob, cut");
}

TEST(LassoMask, TooFewPointsCoverNothingAndAnEmptyBoxGivesNoMask) {
  const std::vector<Point> line = {{0, 0}, {5, 5}};
  // Two points enclose no area, so a mask still comes back for a non-empty box, but with every
  // pixel at 0.
  auto mask = lassoMask(line, {0, 0, 5, 5});
  ASSERT_TRUE(mask);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(mask->pixel(x, y), 0u);
  const std::vector<Point> flat = {{0, 3}, {8, 3}, {4, 3}};
  // Every point has y = 3, so the bounding box has height 0 and lassoMask returns no mask at all.
  EXPECT_TRUE(boundingBox(flat).empty());
  EXPECT_FALSE(lassoMask(flat, boundingBox(flat)));
}

}  // namespace
}  // namespace tsl
