#include "paint/canvas_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tsl {
namespace {

constexpr std::uint32_t kAlphaBack = 0x00CCFF;  // (255, 204, 0)

struct Planes {
  PackedBitmap colour, alpha;
};

Planes uniform(int side, PixelValue colour, std::uint8_t alpha) {
  Planes p{*PackedBitmap::create(side, side, 24), *PackedBitmap::create(side, side, standardPalette(8), 8)};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      p.colour.setPixel(x, y, colour);
      p.alpha.setPixel(x, y, alpha);
    }
  return p;
}

std::uint32_t rgb(unsigned r, unsigned g, unsigned b) { return 0xFF000000u | r << 16 | g << 8 | b; }

TEST(CanvasPicture, ComposesColourOverTheAlphaBackground) {
  struct Case {
    PixelValue colour;
    std::uint8_t alpha;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {makePixel(0, 0, 0), 128, rgb(127, 101, 0)},        // each quotient truncated on its own
      {makePixel(10, 20, 30), 0, rgb(255, 204, 0)},       // transparent shows the background only
      {makePixel(10, 20, 30), 255, rgb(10, 20, 30)},      // opaque shows the colour only
      {makePixel(255, 255, 255), 1, rgb(255, 204, 1)},
  };
  for (const Case& c : cases) {
    const Planes p = uniform(3, c.colour, c.alpha);
    const auto picture = composeCanvas(p.colour, p.alpha, kAlphaBack);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->at(2, 1), c.expected) << int(c.alpha);
  }
}

TEST(CanvasPicture, KeepsRowsAndColumnsInPlace) {
  Planes p = uniform(5, makePixel(0, 0, 0), 255);
  p.colour.setPixel(4, 0, makePixel(200, 100, 50));
  p.alpha.setPixel(0, 4, 0);
  const auto picture = composeCanvas(p.colour, p.alpha, kAlphaBack);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->at(4, 0), rgb(200, 100, 50)) << "top right";
  EXPECT_EQ(picture->at(0, 4), rgb(255, 204, 0)) << "bottom left";
  EXPECT_EQ(picture->at(2, 2), rgb(0, 0, 0));
}

TEST(CanvasPicture, RefusesPlanesThatDoNotFit) {
  const Planes p = uniform(4, 0, 0);
  const Planes q = uniform(5, 0, 0);
  EXPECT_FALSE(composeCanvas(p.colour, q.alpha, kAlphaBack));
  EXPECT_FALSE(composeCanvas(p.alpha, p.alpha, kAlphaBack));
}

TEST(CanvasPicture, LatticeHasOnePointPerCrossingInsideTheImage) {
  const Planes p = uniform(32, makePixel(0, 0, 0), 255);
  const CanvasPicture cache = *composeCanvas(p.colour, p.alpha, kAlphaBack);
  const CanvasPicture frame = framePicture(cache, GridLattice{true, 16, 16});
  std::set<std::pair<int, int>> inverted;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (frame.at(x, y) != cache.at(x, y)) {
        EXPECT_EQ(frame.at(x, y), rgb(255, 255, 255));
        inverted.insert({x, y});
      }
  EXPECT_EQ(inverted, (std::set<std::pair<int, int>>{{0, 0}, {16, 0}, {0, 16}, {16, 16}}));
}

TEST(CanvasPicture, EveryFrameCarriesTheLatticeOnceAndTheCacheNone) {
  const Planes p = uniform(20, makePixel(40, 80, 120), 200);
  const CanvasPicture cache = *composeCanvas(p.colour, p.alpha, kAlphaBack);
  const CanvasPicture before = cache;
  const GridLattice grid{true, 3, 7};
  const CanvasPicture first = framePicture(cache, grid);
  const CanvasPicture second = framePicture(cache, grid);
  EXPECT_EQ(first, second);
  EXPECT_EQ(cache, before);
  EXPECT_NE(first, cache);
  EXPECT_EQ(framePicture(cache, GridLattice{false, 3, 7}), cache) << "grid not shown";
  EXPECT_EQ(framePicture(cache, GridLattice{true, 0, 7}), cache) << "a zero step shows nothing";
}

}  // namespace
}  // namespace tsl

namespace tsl {
namespace {

TEST(CanvasPicture, RecomposingABoxChangesThatBoxOnly) {
  Planes p = uniform(8, makePixel(0, 0, 0), 255);
  CanvasPicture picture = *composeCanvas(p.colour, p.alpha, kAlphaBack);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) p.colour.setPixel(x, y, makePixel(9, 9, 9));
  recomposeCanvas(picture, p.colour, p.alpha, kAlphaBack, Rect{6, 6, 5, 5});  // past the edge
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(picture.at(x, y), x >= 6 && y >= 6 ? rgb(9, 9, 9) : rgb(0, 0, 0)) << x << "," << y;
}

}  // namespace
}  // namespace tsl
