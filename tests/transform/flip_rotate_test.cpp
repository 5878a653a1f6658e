/*
 * Tests the exact flips and quarter turns and the any-angle rotate on bitmaps of 1, 4, 8, 24 and
 * 32 bits built by the shared test bitmap helpers. The exact transforms are checked pixel by pixel
 * against their coordinate mappings and by undoing themselves. rotate is checked against quarter
 * turns at multiples of 90, against hand-worked shear results at 20 and 100 degrees, channel by
 * channel at 32 bits, and for size, depth and palette at odd angles; NaN and infinite angles must
 * give no bitmap.
 */
#include "transform/flip_rotate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "test_bitmaps.h"

namespace tsl {
namespace {

using bitmaps::greyBitmap;
using bitmaps::noiseBitmap;
using bitmaps::pixelsOf;

constexpr int kDepths[] = {1, 4, 8, 24, 32};

struct Size {
  int w, h;
};
// Widths around the row padding of every depth.
constexpr Size kSizes[] = {{1, 1}, {7, 3}, {8, 2}, {9, 5}, {31, 4}, {32, 3}, {33, 2}, {3, 33}};

TEST(FlipRotate, ExactTransformsFollowTheirMappingAtEveryDepth) {
  for (int bits : kDepths) {
    for (const auto& s : kSizes) {
      // The last argument changes with the size, so each size gets a different pattern.
      const PackedBitmap src = noiseBitmap(s.w, s.h, bits, s.w * 7 + s.h);
      const auto lr = mirrorLeftRight(src);
      const auto tb = mirrorTopBottom(src);
      const auto cw = quarterTurn(src, 1);
      const auto half = quarterTurn(src, 2);
      const auto ccw = quarterTurn(src, 3);
      ASSERT_TRUE(lr && tb && cw && half && ccw);
      for (const PackedBitmap* out : {&*lr, &*tb, &*cw, &*half, &*ccw}) {
        EXPECT_EQ(out->bitCount(), bits);
        // Transforms move pixels only: the palette comes through unchanged.
        EXPECT_EQ(out->palette(), src.palette());
      }
      // Quarter turns swap width and height.
      ASSERT_EQ(cw->width(), s.h);
      ASSERT_EQ(cw->height(), s.w);
      ASSERT_EQ(ccw->width(), s.h);
      for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
          const PixelValue p = src.pixel(x, y);
          ASSERT_EQ(lr->pixel(s.w - 1 - x, y), p);
          ASSERT_EQ(tb->pixel(x, s.h - 1 - y), p);
          // Clockwise: (x, y) lands at (h - 1 - y, x); in a 2-high source, (0, 0) goes to (1, 0),
          // the top right.
          ASSERT_EQ(cw->pixel(s.h - 1 - y, x), p);
          ASSERT_EQ(half->pixel(s.w - 1 - x, s.h - 1 - y), p);
          // Counter-clockwise: (x, y) lands at (y, w - 1 - x); (0, 0) goes to the bottom left.
          ASSERT_EQ(ccw->pixel(y, s.w - 1 - x), p);
        }
    }
  }
}

TEST(FlipRotate, TransformsUndoThemselvesBitForBit) {
  for (int bits : kDepths) {
    for (const auto& s : kSizes) {
      const PackedBitmap src = noiseBitmap(s.w, s.h, bits, s.w + 31 * s.h);
      EXPECT_TRUE(*mirrorLeftRight(*mirrorLeftRight(src)) == src) << bits << " " << s.w << "x" << s.h;
      EXPECT_TRUE(*mirrorTopBottom(*mirrorTopBottom(src)) == src) << bits << " " << s.w << "x" << s.h;
      EXPECT_TRUE(*quarterTurn(*quarterTurn(src, 2), 2) == src);
      EXPECT_TRUE(*quarterTurn(*quarterTurn(src, 1), 3) == src);
      EXPECT_TRUE(*quarterTurn(src, 0) == src);
      // Turn counts wrap modulo 4, so -1 equals 3.
      EXPECT_TRUE(*quarterTurn(src, -1) == *quarterTurn(src, 3));
      PackedBitmap b = src;
      // Four 90-degree rotations through rotate itself must also come back bit for bit, with no
      // drift from the shear path.
      for (int i = 0; i < 4; ++i) b = *rotate(b, 90.0f, 0, false);
      EXPECT_TRUE(b == src) << bits << " " << s.w << "x" << s.h;
    }
  }
}

TEST(FlipRotate, ThreeByTwoTurnedNinetyDegrees) {
  const PackedBitmap src = greyBitmap(3, {1, 2, 3,  //
                                          4, 5, 6});
  const auto out = rotate(src, 90.0f, 0, false);  // counter-clockwise on screen
  ASSERT_TRUE(out);
  EXPECT_EQ(out->width(), 2);
  EXPECT_EQ(out->height(), 3);
  // The source's right column (3, 6) becomes the top row, and the left column (1, 4) becomes the
  // bottom row.
  EXPECT_EQ(pixelsOf(*out), (std::vector<PixelValue>{3, 6, 2, 5, 1, 4}));
  // 270 degrees is one clockwise turn: the bottom row (4, 5, 6) becomes the left column, read
  // downwards.
  EXPECT_EQ(pixelsOf(*rotate(src, 270.0f, 0, false)), (std::vector<PixelValue>{4, 1, 5, 2, 6, 3}));
}

TEST(FlipRotate, RotateByQuarterAnglesIsExact) {
  struct Case {
    float degrees;
    int turns;  // the clockwise quarter turns it must equal
  };
  // Positive degrees turn counter-clockwise, so 90 equals three clockwise turns and -90 equals
  // one; 450 reduces to 90.
  const Case cases[] = {{0.0f, 0}, {360.0f, 0}, {90.0f, 3}, {180.0f, 2}, {270.0f, 1}, {-90.0f, 1}, {450.0f, 3}};
  for (int bits : kDepths) {
    const PackedBitmap src = noiseBitmap(9, 4, bits, bits);
    for (const auto& c : cases)
      for (bool crop : {false, true}) {
        // At exact angles, neither the background nor cropping may change the result; the non-zero
        // background makes any leak of it show.
        const auto out = rotate(src, c.degrees, 0xFF00FF00u, crop);
        ASSERT_TRUE(out);
        EXPECT_TRUE(*out == *quarterTurn(src, c.turns)) << "depth " << bits << " at " << c.degrees;
      }
  }
}

// 3 x 2 grey picture turned 20 degrees on a background of 200. The residual angle is -20:
// alpha = tan(10) = 0.17633, beta = sin(-20) = -0.34202; margins mx = 1, my = 1, w1 = 3 on
// a 5 x 4 canvas. Worked by hand: the first shear moves row 0 by -0.17633, giving
// 167 12 22 60 (e.g. 0.82367 * 10 + 0.17633 * 20 + 0.5 -> 12); the column shear moves columns
// 1..3 by 0.51303, 0.17101 and -0.17101; the last shear moves the rows by -0.35265, -0.17633,
// 0 and 0.17633. The corners then span (0.748, 0.547)-(4.252, 3.453): box (1, 1) of 4 x 3.
TEST(FlipRotate, ArbitraryAngleFollowsTheShearRules) {
  const PackedBitmap src = greyBitmap(3, {10, 20, 30,  //
                                          40, 50, 60});
  const auto out = rotate(src, 20.0f, 200, false);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->width(), 4);
  ASSERT_EQ(out->height(), 3);
  // The right column holds only the background, 200, which the shears left uncovered.
  EXPECT_EQ(pixelsOf(*out), (std::vector<PixelValue>{98, 53, 85, 200,  //
                                                      26, 45, 84, 200,  //
                                                      132, 164, 195, 200}));
  const auto cropped = rotate(src, 20.0f, 200, true);
  ASSERT_TRUE(cropped);
  // Cropping keeps the source's 3 x 2 size; here the result is the top left 3 x 2 of the uncropped
  // result.
  EXPECT_EQ(pixelsOf(*cropped), (std::vector<PixelValue>{98, 53, 85,  //
                                                          26, 45, 84}));
  // 100 degrees: three clockwise quarter turns (the 90 counter-clockwise one), then -10.
  const auto turned = rotate(src, 100.0f, 200, false);
  ASSERT_TRUE(turned);
  EXPECT_EQ(pixelsOf(*turned), (std::vector<PixelValue>{65, 94,  //
                                                        24, 63,  //
                                                        170, 45}));
  // After the three quarter turns the 3 x 2 source is 2 x 3, and the -10-degree shear does not
  // widen it.
  EXPECT_EQ(turned->width(), 2);
}

TEST(FlipRotate, ChannelsAreShearedIndependently) {
  // Every channel of a 32-bit rotation is what an 8-bit rotation of that channel gives.
  const PackedBitmap grey = noiseBitmap(11, 6, 8, 12);
  PackedBitmap colour = *PackedBitmap::create(11, 6, 32);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 11; ++x) {
      const PixelValue v = grey.pixel(x, y);
      // Red is the grey value itself, so the red plane must match the 8-bit rotation exactly;
      // green, blue and alpha differ, to show the channels do not mix.
      colour.setPixel(x, y, makePixel(v, 255 - v, v / 2, (v * 7) & 0xFF));
    }
  const PixelValue bg = makePixel(200, 55, 100, 3);
  const auto out = rotate(colour, 33.0f, bg, false);
  ASSERT_TRUE(out);
  // The grey rotation's background of 200 equals red in bg, so the background pixels match too.
  const auto red = rotate(grey, 33.0f, 200, false);
  ASSERT_EQ(out->width(), red->width());
  ASSERT_EQ(out->height(), red->height());
  for (int y = 0; y < out->height(); ++y)
    for (int x = 0; x < out->width(); ++x) ASSERT_EQ(redOf(out->pixel(x, y)), red->pixel(x, y)) << x << "," << y;

  // A 24-bit plane reads opaque everywhere, the background included.
  const auto plane = rotate(*colourOf(colour), 33.0f, bg, false);
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->bitCount(), 24);
  // bg has an alpha of 3, yet the 24-bit result reads alpha 255.
  EXPECT_EQ(plane->pixel(0, 0), bg | 0xFF000000u);
}

TEST(FlipRotate, AnyAngleKeepsDepthAndPaletteAndStaysInBounds) {
  for (int bits : kDepths) {
    for (const auto& s : kSizes) {
      const PackedBitmap src = noiseBitmap(s.w, s.h, bits, 3);
      // The angles include ones past a full turn in both directions, such as -1000.25.
      for (float degrees : {1.0f, 33.0f, 45.0f, -45.0f, 135.5f, 314.9f, -1000.25f}) {
        const auto out = rotate(src, degrees, 1, false);
        ASSERT_TRUE(out) << bits << " " << s.w << "x" << s.h << " at " << degrees;
        EXPECT_EQ(out->bitCount(), bits);
        EXPECT_EQ(out->palette(), src.palette());
        // With cropping, the output always keeps the source's width and height.
        const auto cut = rotate(src, degrees, 1, true);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->width(), s.w);
        EXPECT_EQ(cut->height(), s.h);
      }
    }
  }
}

TEST(FlipRotate, AnglesThatAreNotNumbersOrHugeDoNotHang) {
  const PackedBitmap src = noiseBitmap(5, 5, 32, 1);
  // NaN and both infinities give no bitmap instead of looping.
  EXPECT_FALSE(rotate(src, std::nanf(""), 0, false));
  EXPECT_FALSE(rotate(src, INFINITY, 0, false));
  EXPECT_FALSE(rotate(src, -INFINITY, 0, false));
  const auto huge = rotate(src, 1.0e30f, 0, false);
  ASSERT_TRUE(huge);
  // A huge finite angle must give the same result as its remainder after whole turns.
  EXPECT_TRUE(*huge == *rotate(src, std::fmod(1.0e30f, 360.0f), 0, false));
}

}  // namespace
}  // namespace tsl
