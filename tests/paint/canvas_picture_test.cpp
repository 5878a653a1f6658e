#include "paint/canvas_picture.h"
#include "paint/zoomed_frame.h"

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

// The canvas with the checkerboard: (0, 0, 0) at alpha 128 over the light squares (255) and the
// dark ones (220), each square 8 window pixels at every zoom and moving with the image; the
// image pixels repeat by the truncating mapping.
TEST(ZoomedFrame, ChecksTransparencyInWindowSquaresAtEveryZoom) {
  const Planes p = uniform(4, makePixel(0, 0, 0), 128);
  const auto light = composeCanvas(p.colour, p.alpha, kCheckerLight);
  const auto dark = composeCanvas(p.colour, p.alpha, kCheckerDark);
  ASSERT_TRUE(light && dark);
  EXPECT_EQ(light->at(0, 0), rgb(127, 127, 127));
  EXPECT_EQ(dark->at(0, 0), rgb(109, 109, 109));  // 220 x 127 / 255, truncated

  for (int factor : {100, 400, 1600, 3200}) {
    const int side = 4 * factor / 100;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(side) * side, 0);
    paintZoomed(out.data(), side, Rect{0, 0, side, side}, ZoomedSource{&*light, &*dark, factor, 0, 0});
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const bool darkSquare = (x / 8 + y / 8) % 2 == 1;
        ASSERT_EQ(out[static_cast<std::size_t>(y) * side + x], darkSquare ? dark->at(0, 0) : light->at(0, 0))
            << factor << " at " << x << "," << y;
      }
  }

  // Scrolled by one image pixel at 400 %: the squares move 4 window pixels with the image.
  std::vector<std::uint32_t> out(16 * 16, 0);
  paintZoomed(out.data(), 16, Rect{0, 0, 8, 8}, ZoomedSource{&*light, &*dark, 400, 1, 0});
  EXPECT_EQ(out[0], light->at(0, 0));
  EXPECT_EQ(out[4], dark->at(0, 0)) << "window column 4 is column 8 of the image's own squares";

  // Without the dark picture every window pixel shows the one background; each image pixel is
  // repeated factor / 100 times and only the box is written.
  Planes mixed = uniform(3, makePixel(10, 200, 30), 255);
  mixed.colour.setPixel(1, 0, makePixel(200, 10, 30));
  const auto plain = composeCanvas(mixed.colour, mixed.alpha, kAlphaBack);
  std::vector<std::uint32_t> zoomed(9 * 9, 0);
  paintZoomed(zoomed.data(), 9, Rect{0, 0, 9, 2}, ZoomedSource{&*plain, nullptr, 300, 0, 0});
  for (int x = 0; x < 9; ++x)
    EXPECT_EQ(zoomed[x], x / 3 == 1 ? rgb(200, 10, 30) : rgb(10, 200, 30)) << x;
  EXPECT_EQ(zoomed[2 * 9], 0u) << "row 2 lies outside the box";
}

// The pixel grid lies on the first window column and row of every image pixel but the first
// shown (at 1600 %: 16, 32, ...; scrolled, still on whole pixels), each such pixel |c - 128|.
TEST(ZoomedFrame, PixelGridLinesLieOnTheFirstColumnOfEachPixel) {
  const Planes p = uniform(4, makePixel(10, 200, 30), 255);
  const auto picture = composeCanvas(p.colour, p.alpha, kAlphaBack);
  for (int scroll : {0, 1}) {
    std::vector<std::uint32_t> out(64 * 64, 0);
    paintZoomed(out.data(), 64, Rect{0, 0, 48, 48}, ZoomedSource{&*picture, nullptr, 1600, scroll, scroll, true});
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        const bool line = (x > 0 && x % 16 == 0) || (y > 0 && y % 16 == 0);
        ASSERT_EQ(out[static_cast<std::size_t>(y) * 64 + x], line ? rgb(118, 72, 98) : rgb(10, 200, 30))
            << scroll << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace tsl
