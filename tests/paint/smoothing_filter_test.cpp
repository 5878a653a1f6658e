#include "paint/smoothing_filter.h"

#include <gtest/gtest.h>

#include "mask_art.h"

namespace tsl {
namespace {

PackedBitmap filled(int w, int h, std::uint8_t v) {
  PackedBitmap b = art::blank(w, h);
  for (int y = 0; y < h; ++y) std::fill_n(b.row(y), w, v);
  return b;
}

TEST(SmoothingFilter, EdgesAreRenormalisedNotDarkened) {
  for (const SmoothingKernel* k : {&kSmoothTip, &kSmoothFill})
    for (int side : {1, 2, 3, 7}) {
      PackedBitmap b = filled(side, side + 1, 200);
      smooth(b, *k);
      EXPECT_EQ(b, filled(side, side + 1, 200)) << side;
    }
}

TEST(SmoothingFilter, WeighsOnlyTheTapsInside) {
  // One bright pixel in a corner, then in the middle.
  struct Case {
    const SmoothingKernel& kernel;
    int x, y;
    int atSelf, atRight, atDiagonal;
  } cases[] = {
      {kSmoothTip, 0, 0, 255 * 2 / 7, 255 * 2 / 10, 255 * 1 / 14},
      {kSmoothTip, 2, 2, 255 * 2 / 14, 255 * 2 / 14, 255 * 1 / 14},
      {kSmoothFill, 0, 0, 255 * 15 / 20, 255 * 2 / 23, 255 * 1 / 27},
      {kSmoothFill, 2, 2, 255 * 15 / 27, 255 * 2 / 27, 255 * 1 / 27},
  };
  for (const auto& c : cases) {
    PackedBitmap b = art::blank(5, 5);
    b.row(c.y)[c.x] = 255;
    smooth(b, c.kernel);
    EXPECT_EQ(b.row(c.y)[c.x], c.atSelf) << c.x;
    EXPECT_EQ(b.row(c.y)[c.x + 1], c.atRight) << c.x;
    EXPECT_EQ(b.row(c.y + 1)[c.x + 1], c.atDiagonal) << c.x;
  }
}

TEST(SmoothingFilter, FallbackDivisorAndBiasAreHeldToTheByteRange) {
  SmoothingKernel zero{};  // no weight anywhere: sum 0, divided by the fallback
  zero.fallbackDivisor = 0;
  zero.bias = 300;
  PackedBitmap b = filled(3, 3, 10);
  smooth(b, zero);
  EXPECT_EQ(b, filled(3, 3, 255));

  SmoothingKernel darker = kSmoothTip;
  darker.bias = -50;
  b = filled(3, 3, 10);
  smooth(b, darker);
  EXPECT_EQ(b, filled(3, 3, 0));
}

}  // namespace
}  // namespace tsl
