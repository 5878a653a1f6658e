#include "transform/resize_request.h"

#include <gtest/gtest.h>

#include "transform/resample_filters.h"
#include "transform/test_bitmaps.h"

namespace tsl {
namespace {

TEST(ResizeRequest, ResultSizeByPercentOrDimensions) {
  struct Case {
    const char* name;
    ResizeRequest request;
    int width, height, wantWidth, wantHeight;
  };
  const Case cases[] = {
      {"5 % of 10 x 10 is one pixel", {5, 100, 128, 128, true, false, 0}, 10, 10, 1, 1},
      {"constant ignores the vertical per cent", {50, 300, 128, 128, true, false, 0}, 40, 20, 20, 10},
      {"free per cents", {50, 300, 128, 128, false, false, 0}, 40, 20, 20, 60},
      {"sides as asked", {100, 100, 64, 16, false, true, 0}, 40, 20, 64, 16},
      {"sides fitted to the proportions", {100, 100, 64, 64, true, true, 0}, 40, 20, 64, 32},
  };
  for (const Case& c : cases) {
    const FittedSize size = resizedSize(c.request, c.width, c.height);
    EXPECT_EQ(size.width, c.wantWidth) << c.name;
    EXPECT_EQ(size.height, c.wantHeight) << c.name;
  }
}

TEST(ResizeRequest, BothPlanesChangeTogether) {
  auto colour = *PackedBitmap::create(10, 10, 24);
  auto alpha = *PackedBitmap::create(10, 10, standardPalette(8), 8);
  ASSERT_TRUE(resizePlanes(colour, alpha, {5, 100, 128, 128, true, false, 1}));
  EXPECT_EQ(colour.width(), 1);
  EXPECT_EQ(alpha.width(), 1);
  EXPECT_EQ(alpha.bitCount(), 8);
  // A size that cannot be made leaves both as they were.
  ResizeRequest tooThin{100, 100, 8, 8, false, true, 0};
  tooThin.width = 0;
  EXPECT_FALSE(resizePlanes(colour, alpha, tooThin));
  EXPECT_EQ(colour.width(), 1);
  EXPECT_EQ(alpha.width(), 1);
  // An enlargement past 100 million pixels is refused before anything is made.
  ResizeRequest huge{100, 100, 20000, 20000, false, true, 0};
  EXPECT_FALSE(resizePlanes(colour, alpha, huge));
  EXPECT_EQ(colour.width(), 1);
}

// The Resize dialog on an anti-aliased selection over transparency: shrunk or enlarged, its
// edge takes nothing of the black hidden beside it.
TEST(ResizeRequest, ASoftEdgeKeepsItsColour) {
  const PixelValue colour = makePixel(10, 200, 30);
  const PackedBitmap disc = bitmaps::softDisc(41, colour);
  for (int percent : {60, 150})
    for (int filter : {0, kFilterLanczos, kFilterCatrom}) {
      auto c = *colourOf(disc), a = *alphaOf(disc);
      ASSERT_TRUE(resizePlanes(c, a, {percent, percent, 0, 0, true, false, filter}));
      for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
          if (a.pixel(x, y) != 0) ASSERT_EQ(c.pixel(x, y) & 0xFFFFFFu, colour) << percent << " " << filter << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace tsl
