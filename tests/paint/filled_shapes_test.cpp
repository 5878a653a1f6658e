/*
 * Checks the mask fills for rectangles, ellipses and rounded rectangles: each case draws into a
 * blank 8-bit mask and compares its rows, as '#' and '.' strings, with the expected picture. Boxes
 * come as l, t, r, b and, as the rectangle cases show, cover columns l to r - 2 and rows t to b -
 * 2, so a box one pixel wide draws nothing. Reversed boxes, clipped boxes, boxes at the int limits
 * and a 24-bit bitmap are covered too.
 */
#include "paint/filled_shapes.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "mask_art.h"

namespace tsl {
namespace {

using Rows = std::vector<std::string>;

struct Box {
  int l, t, r, b;
};

// Fills at 255 on a 6 x 5 mask by default, so each case's picture shows only its own box.
Rows rectangle(Box box, int w = 6, int h = 5) {
  PackedBitmap m = art::blank(w, h);
  fillRectangle(m, box.l, box.t, box.r, box.b, 255);
  return art::rows(m);
}

Rows ellipse(Box box, int w, int h) {
  PackedBitmap m = art::blank(w, h);
  fillEllipse(m, box.l, box.t, box.r, box.b, 255);
  return art::rows(m);
}

// For {1, 1, 5, 4}: columns 1 to 5 - 2 = 3 and rows 1 to 4 - 2 = 2, a 3 x 2 block, and the
// reversed box gives the same block.
TEST(FilledRectangle, CoversColumnsLToRMinus2AndRowsTToBMinus2) {
  struct Case {
    Box box;
    Rows expected;
  } cases[] = {
      {{2, 2, 4, 4}, {"......", "......", "..#...", "......", "......"}},  // the pen's single pixel
      {{1, 1, 5, 4}, {"......", ".###..", ".###..", "......", "......"}},
      {{5, 4, 1, 1}, {"......", ".###..", ".###..", "......", "......"}},  // given the wrong way round
      {{1, 1, 2, 5}, {"......", "......", "......", "......", "......"}},  // one wide: nothing
      {{-3, -3, 2, 2}, {"#.....", "......", "......", "......", "......"}},  // clipped
      {{4, 3, 99, 99}, {"......", "......", "......", "....##", "....##"}},
  };
  for (const auto& c : cases) EXPECT_EQ(rectangle(c.box), c.expected) << c.box.l << "," << c.box.t;
}

TEST(FilledEllipse, SmallBoxesTakeTheMidpointShape) {
  // With the same l to r - 2 extent, boxes 2, 3 and 4 wide cover 1, 2 and 3 pixels: a dot, a 2 x 2
  // block and a plus.
  EXPECT_EQ(ellipse({0, 0, 2, 2}, 3, 3), (Rows{"#..", "...", "..."}));
  EXPECT_EQ(ellipse({0, 0, 3, 3}, 3, 3), (Rows{"##.", "##.", "..."}));
  EXPECT_EQ(ellipse({0, 0, 4, 4}, 3, 3), (Rows{".#.", "###", ".#."}));
  EXPECT_EQ(ellipse({0, 0, 5, 5}, 4, 4), (Rows{".##.", "####", "####", ".##."}));
  EXPECT_EQ(ellipse({0, 0, 6, 6}, 5, 5), (Rows{".###.", "#####", "#####", "#####", ".###."}));
  EXPECT_EQ(ellipse({0, 0, 8, 5}, 7, 4), (Rows{".#####.", "#######", "#######", ".#####."}));
  EXPECT_EQ(ellipse({0, 0, 3, 6}, 2, 5), (Rows{"##", "##", "##", "##", "##"}));
}

TEST(FilledEllipse, IsSymmetricAndReachesEverySideOfItsBox) {
  for (int w = 1; w <= 24; ++w)
    for (int h = 1; h <= 24; h += 5) {
      // The box {1, 1, w + 2, h + 2} leaves a one-pixel margin all round, so rows 0 and h + 1 stay
      // bare while each row between must mirror itself, hold a pixel and equal its partner across
      // the middle.
      const Rows m = ellipse({1, 1, w + 2, h + 2}, w + 2, h + 2);
      for (int y = 1; y <= h; ++y) {
        const std::string& row = m[y];
        EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << w << "x" << h;
        EXPECT_NE(row.find('#'), std::string::npos) << w << "x" << h << " row " << y;
        EXPECT_EQ(m[y], m[h + 1 - y]) << w << "x" << h;
      }
      EXPECT_EQ(m[0], std::string(w + 2, '.'));
      EXPECT_EQ(m[h + 1], std::string(w + 2, '.'));
      // For h = 6 this is row 4, one of the two middle rows, and it must span all w columns.
      std::string middle = m[(h + 2) / 2];
      EXPECT_EQ(middle, "." + std::string(w, '#') + ".") << w << "x" << h;
    }
}

TEST(FilledRoundRectangle, CornersFollowTheCornerEllipse) {
  PackedBitmap m = art::blank(6, 6);
  fillRoundRectangle(m, 0, 0, 7, 7, 1, 1, 255);  // corner 1 rounds nothing
  EXPECT_EQ(art::rows(m), (Rows{"######", "######", "######", "######", "######", "######"}));

  m = art::blank(6, 6);
  // Each corner takes a quarter of the 3 x 3 plus, so only the four outermost corner pixels are
  // cut.
  fillRoundRectangle(m, 0, 0, 7, 7, 4, 4, 255);  // the 3 x 3 plus sign split into corners
  EXPECT_EQ(art::rows(m), (Rows{".####.", "######", "######", "######", "######", ".####."}));

  // A corner as large as the box is the ellipse itself; larger corners are held to the box.
  for (int corner : {7, 50}) {
    m = art::blank(6, 6);
    fillRoundRectangle(m, 0, 0, 7, 7, corner, corner, 255);
    EXPECT_EQ(art::rows(m), ellipse({0, 0, 7, 7}, 6, 6)) << corner;
  }
}

TEST(FilledShapes, HugeBoxesAndOtherDepthsAreSafe) {
  // Both fills must still cover the whole 4 x 3 mask with 9, even with reversed limits and INT_MIN
  // and INT_MAX corner sizes.
  PackedBitmap m = art::blank(4, 3);
  fillEllipse(m, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 9);
  fillRoundRectangle(m, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MIN, INT_MAX, 9);
  EXPECT_EQ(art::rows(m, 9), (Rows{"####", "####", "####"}));

  // A 24-bit bitmap must compare equal to its copy after both fills.
  PackedBitmap colour = *PackedBitmap::create(4, 4, 24);
  const PackedBitmap before = colour;
  fillRectangle(colour, 0, 0, 5, 5, 255);
  fillEllipse(colour, 0, 0, 5, 5, 255);
  EXPECT_EQ(colour, before);
}

}  // namespace
}  // namespace tsl
