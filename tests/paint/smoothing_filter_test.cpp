/*
 * Checks smooth, which filters an 8-bit mask in place with a 5 by 5 kernel centred on each pixel.
 * Taps that fall outside the image are dropped, and the sum is divided by the weights of the taps
 * that remain, so edges are renormalised. If no weight remains, the kernel's fallback divisor is
 * used, or 1 when that is 0. The bias is added after the division and the result is clamped to
 * 0..255. The last test runs the two stock kernels and a lopsided one against a plain per-pixel
 * reference.
 */
#include "paint/smoothing_filter.h"

#include <gtest/gtest.h>

#include <random>

#include "mask_art.h"

namespace tsl {
namespace {

PackedBitmap filled(int w, int h, std::uint8_t v) {
  PackedBitmap b = art::blank(w, h);
  for (int y = 0; y < h; ++y) std::fill_n(b.row(y), w, v);
  return b;
}

// A uniform mask must come back unchanged at any size, including sizes smaller than the kernel,
// because dividing by the inside weights only keeps a flat value flat.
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
  // No weight anywhere with a fallback of 0 leaves a divisor of 1. The result is 0 + 300, clamped
  // to 255.
  SmoothingKernel zero{};  // no weight anywhere: sum 0, divided by the fallback
  zero.fallbackDivisor = 0;
  zero.bias = 300;
  PackedBitmap b = filled(3, 3, 10);
  smooth(b, zero);
  EXPECT_EQ(b, filled(3, 3, 255));

  SmoothingKernel darker = kSmoothTip;
  // A uniform 10 stays 10 after the division, and the bias of -50 gives -40, clamped to 0.
  darker.bias = -50;
  b = filled(3, 3, 10);
  smooth(b, darker);
  EXPECT_EQ(b, filled(3, 3, 0));
}

// The definition, one pixel at a time.
PackedBitmap referenceSmooth(const PackedBitmap& in, const SmoothingKernel& k) {
  PackedBitmap out = in;
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      // weight totals only the taps that fall inside the image.
      int sum = 0, weight = 0;
      for (int ky = 0; ky < 5; ++ky)
        for (int kx = 0; kx < 5; ++kx) {
          // Kernel index (2, 2) is the pixel itself.
          const int sx = x + kx - 2, sy = y + ky - 2;
          if (sx < 0 || sy < 0 || sx >= in.width() || sy >= in.height()) continue;
          sum += k.weights[static_cast<std::size_t>(ky * 5 + kx)] * in.row(sy)[sx];
          weight += k.weights[static_cast<std::size_t>(ky * 5 + kx)];
        }
      const int divisor = weight ? weight : k.fallbackDivisor ? k.fallbackDivisor : 1;
      // The sum is divided with integer truncation before the bias is added.
      out.row(y)[x] = static_cast<std::uint8_t>(std::clamp(sum / divisor + k.bias, 0, 255));
    }
  return out;
}

TEST(SmoothingFilter, AgreesWithThePlainDefinition) {
  // With no centre weight, each output depends only on its neighbours, and the corner taps reach
  // the full two-pixel offset.
  SmoothingKernel lopsided{};  // taps out to the far corners and a hole in the middle
  lopsided.weights = {3, 0, 0, 0, 1,  //
                      0, 0, 0, 0, 0,  //
                      0, 0, 0, 5, 0,  //
                      0, 0, 0, 0, 0,  //
                      0, 0, 2, 0, 0};
  lopsided.bias = 7;
  std::mt19937 rng(3);
  for (const SmoothingKernel* k : std::initializer_list<const SmoothingKernel*>{&kSmoothTip, &kSmoothFill, &lopsided})
    for (auto [w, h] : {std::pair{1, 1}, {1, 6}, {6, 1}, {2, 3}, {4, 4}, {5, 9}, {31, 17}}) {
      PackedBitmap b = art::blank(w, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.row(y)[x] = static_cast<std::uint8_t>(rng() % 4 ? rng() : 0);
      const PackedBitmap expected = referenceSmooth(b, *k);
      smooth(b, *k);
      EXPECT_EQ(b, expected) << w << "x" << h;
    }
}

}  // namespace
}  // namespace tsl
