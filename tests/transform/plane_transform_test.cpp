/*
 * Checks that transformPlanes moves a colour bitmap and its alpha bitmap the same way, swapping
 * width and height on quarter turns, and that repeated turns and flips give the start back.
 */
#include "transform/plane_transform.h"

#include <gtest/gtest.h>

#include "test_bitmaps.h"

namespace tsl {
namespace {

using bitmaps::noiseBitmap;

// Odd sizes on purpose: a centre pixel that must stay put and rows that need padding.
TEST(PlaneTransform, TurnsColourAndAlphaTheSameWayOnOddSizes) {
  const PackedBitmap colour = noiseBitmap(5, 3, 24, 11);
  const PackedBitmap alpha = noiseBitmap(5, 3, 8, 12);
  struct Case {
    PlaneTransform transform;
    int width, height;
    int fromX, fromY, toX, toY;  // a source pixel and where it lands
  };
  // On 5 x 3, Rotate90 sends (4, 0) to (0, 0) of the 3 x 5 result; Rotate180 sends (0, 0) to (4,
  // 2) and keeps the centre (2, 1).
  const Case cases[] = {
      {PlaneTransform::FlipHorizontal, 5, 3, 0, 0, 4, 0},
      {PlaneTransform::FlipVertical, 5, 3, 1, 0, 1, 2},
      {PlaneTransform::Rotate90, 3, 5, 4, 0, 0, 0},   // counter-clockwise: top right to top left
      {PlaneTransform::Rotate180, 5, 3, 0, 0, 4, 2},
      {PlaneTransform::Rotate270, 3, 5, 0, 0, 2, 0},  // clockwise: top left to top right
      {PlaneTransform::Rotate180, 5, 3, 2, 1, 2, 1},  // the centre stays
  };
  for (const Case& c : cases) {
    // Fresh copies for each case, because transformPlanes changes its arguments in place.
    PackedBitmap col = colour, alp = alpha;
    transformPlanes(col, alp, c.transform);
    ASSERT_EQ(col.width(), c.width);
    ASSERT_EQ(col.height(), c.height);
    ASSERT_EQ(alp.width(), c.width);
    EXPECT_EQ(col.pixel(c.toX, c.toY), colour.pixel(c.fromX, c.fromY)) << int(c.transform);
    EXPECT_EQ(alp.pixel(c.toX, c.toY), alpha.pixel(c.fromX, c.fromY)) << int(c.transform);
  }
}

TEST(PlaneTransform, FourQuarterTurnsAndTwoFlipsGiveTheStartBack) {
  const PackedBitmap colour = noiseBitmap(7, 7, 24, 3);
  const PackedBitmap alpha = noiseBitmap(7, 7, 8, 4);
  for (PlaneTransform t : {PlaneTransform::Rotate90, PlaneTransform::Rotate270}) {
    PackedBitmap col = colour, alp = alpha;
    for (int i = 0; i < 4; ++i) transformPlanes(col, alp, t);
    EXPECT_TRUE(col == colour && alp == alpha);
  }
  // col and alp are reused by the flip loop, which expects them to equal the start.
  PackedBitmap col = colour, alp = alpha;
  transformPlanes(col, alp, PlaneTransform::Rotate90);
  transformPlanes(col, alp, PlaneTransform::Rotate270);
  EXPECT_TRUE(col == colour && alp == alpha);
  for (PlaneTransform t : {PlaneTransform::FlipHorizontal, PlaneTransform::FlipVertical}) {
    transformPlanes(col, alp, t);
    // One flip of noise must change the picture, so a transform that does nothing cannot pass.
    EXPECT_FALSE(col == colour);
    transformPlanes(col, alp, t);
    EXPECT_TRUE(col == colour && alp == alpha);
  }
}

}  // namespace
}  // namespace tsl
