#include <gtest/gtest.h>

#include "theme/picture_blend.h"
#include "theme/tip_geometry.h"

namespace tsl {
namespace {

TEST(TipPositionTest, StaysOnTheScreen) {
  EXPECT_EQ(tipPosition(100, 200, 80, 16, 0, 0, 1920, 1080), (TipPoint{112, 200}));
  // Bottom-right corner: stepped back by 8 until the whole tip is on screen.
  const TipPoint corner = tipPosition(1910, 1075, 80, 16, 0, 0, 1920, 1080);
  EXPECT_LE(corner.x + 80, 1920);
  EXPECT_LE(corner.y + 16, 1080);
  EXPECT_GT(corner.x + 80, 1920 - 8);
  EXPECT_EQ((corner.x - 1922) % 8, 0);
  // Off the left or top edge of a screen that starts at 1920.
  const TipPoint left = tipPosition(1890, -20, 80, 16, 1920, 0, 3840, 1080);
  EXPECT_GE(left.x, 1920);
  EXPECT_GE(left.y, 0);
  // Wider than the screen: stops without looping forever.
  const TipPoint huge = tipPosition(10, 10, 5000, 16, 0, 0, 1920, 1080);
  EXPECT_GE(huge.x, 0);
}

TEST(BlendOverFaceTest, UsesTheTruncatedTwoTermFormula) {
  auto picture = PackedBitmap::create(3, 1, 32);
  ASSERT_TRUE(picture);
  picture->setPixel(0, 0, makePixel(200, 100, 50, 255));
  picture->setPixel(1, 0, makePixel(200, 100, 50, 0));
  picture->setPixel(2, 0, makePixel(200, 100, 50, 128));
  const Rgb face{240, 240, 240};
  const auto out = blendOverFace(*picture, face);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->bitCount(), 24);
  EXPECT_EQ(out->pixel(0, 0) & 0xFFFFFF, makePixel(200, 100, 50));
  EXPECT_EQ(out->pixel(1, 0) & 0xFFFFFF, makePixel(240, 240, 240));
  // 200*128/255 = 100, 240*127/255 = 119; 100*128/255 = 50; 50*128/255 = 25.
  EXPECT_EQ(out->pixel(2, 0) & 0xFFFFFF, makePixel(100 + 119, 50 + 119, 25 + 119));
  auto grey = PackedBitmap::create(2, 2, 8);
  ASSERT_TRUE(grey);
  EXPECT_FALSE(blendOverFace(*grey, face));
}

}  // namespace
}  // namespace tsl
