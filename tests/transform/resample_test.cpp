#include "transform/resample.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <span>
#include <cmath>
#include <vector>

#include "test_bitmaps.h"
#include "transform/resample_filters.h"

namespace tsl {
namespace {

using bitmaps::greyBitmap;
using bitmaps::noiseBitmap;
using bitmaps::pixelsOf;

// A plain, pixel-at-a-time rendition of the two passes on one 8-bit channel, with the pass
// order given, to hold the engine's row-wise code against.
using Grid = std::vector<std::vector<int>>;  // [y][x]
using WideGrid = std::vector<std::vector<double>>;  // unrounded, unclamped

// On int grids each sum is rounded and held to 0 ... maxValue; on double grids it stays as it is.
template <typename G>
G referencePass(const G& in, bool horizontal, int newLength, int filterIndex, double factor, double maxValue) {
  using V = typename G::value_type::value_type;
  const ResampleFilter& f = kResampleFilters[filterIndex];
  const int h = static_cast<int>(in.size()), w = static_cast<int>(in[0].size());
  const int oldLength = horizontal ? w : h;
  double scale = std::max(1.0 / factor, 1.0), support = scale * f.support;
  if (support <= 0.5) support = 0.500001, scale = 1.0;
  G out(horizontal ? h : newLength, std::vector<V>(horizontal ? newLength : w));
  for (int d = 0; d < newLength; ++d) {
    const double center = (d + 0.5) / factor;
    const int start = static_cast<int>(std::max(center - support + 0.5, 0.0));
    const int stop = static_cast<int>(std::min(center + support + 0.5, double(oldLength)));
    std::vector<double> wts;
    double density = 0;
    for (int j = start; j < stop; ++j) density += wts.emplace_back(f.kernel((j - center + 0.5) / scale, f.support));
    if (density != 0.0 && density != 1.0)
      for (double& v : wts) v *= 1.0 / density;
    for (int line = 0; line < (horizontal ? h : w); ++line) {
      double sum = 0;
      for (int j = start; j < stop; ++j) sum += wts[j - start] * (horizontal ? in[line][j] : in[j][line]);
      V v = sum;
      if constexpr (std::is_integral_v<V>) v = sum < 0 ? 0 : sum > maxValue ? static_cast<int>(maxValue) : static_cast<int>(sum + 0.5);
      (horizontal ? out[line][d] : out[d][line]) = v;
    }
  }
  return out;
}

Grid gridOf(const PackedBitmap& b, int shift = 0) {
  Grid g(b.height(), std::vector<int>(b.width()));
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) g[y][x] = (b.pixel(x, y) >> shift) & 0xFF;
  return g;
}

template <typename G>
G referenceResample(const G& in, int w, int h, int filter, bool verticalFirst, double maxValue = 255) {
  const int ow = static_cast<int>(in[0].size()), oh = static_cast<int>(in.size());
  const double xf = std::max(double(w) / ow, 0.0001), yf = std::max(double(h) / oh, 0.0001);
  if (filter == 0) filter = xf * yf > 1.0 ? kFilterMitchell : kFilterLanczos;
  if (verticalFirst)
    return referencePass(referencePass(in, false, h, filter, yf, maxValue), true, w, filter, xf, maxValue);
  return referencePass(referencePass(in, true, w, filter, xf, maxValue), false, h, filter, yf, maxValue);
}

bool verticalFirst(int fromW, int fromH, int toW, int toH) {
  return std::int64_t{toW} * (fromH + toH) <= std::int64_t{toH} * (fromW + toW);
}

TEST(Resample, SameSizeIsABitExactCopyForEveryFilterAndDepth) {
  for (int bits : {1, 4, 8, 24, 32}) {
    const PackedBitmap src = noiseBitmap(7, 5, bits, bits);
    for (int f = 0; f < kFilterCount; ++f) {
      const auto out = resample(src, 7, 5, f);
      ASSERT_TRUE(out);
      EXPECT_TRUE(*out == src) << "depth " << bits << " filter " << f;
    }
  }
}

// 4 x 1 to 2 x 1 of the grey row 0, 100, 200, 40: each destination pixel is centred on a pair
// of source pixels and the kernel is stretched to twice its width.
TEST(Resample, ShrinkFourToTwoByHand) {
  struct Case {
    int filter;
    int left, right;
  };
  const Case cases[] = {
      {kFilterPoint, 0, 200},      // one source pixel each: the first of the pair
      {kFilterBox, 50, 120},       // the pair's mean
      {kFilterTriangle, 71, 117},  // weights 3/7, 3/7, 1/7: 500/7 and 820/7
      {kFilterHermite, 63, 118},   {kFilterHanning, 62, 118},   {kFilterGaussian, 73, 117},
      {kFilterQuadratic, 75, 114}, {kFilterCatrom, 68, 122},    {kFilterMitchell, 72, 119},
      {kFilterLanczos, 72, 125},
  };
  const PackedBitmap src = greyBitmap(4, {0, 100, 200, 40});
  for (const auto& c : cases) {
    const auto out = resample(src, 2, 1, c.filter);
    ASSERT_TRUE(out);
    EXPECT_EQ(pixelsOf(*out), (std::vector<PixelValue>{PixelValue(c.left), PixelValue(c.right)}))
        << kResampleFilters[c.filter].name;
    EXPECT_EQ(out->bitCount(), 8);
    EXPECT_EQ(out->palette(), src.palette());
  }
}

TEST(Resample, NegativeLobesAreClampedToTheByteRange) {
  // Catrom weights for the right pixel: -0.0703, 0.2266, 0.8672, 0.8672 over a density of 1.8906.
  EXPECT_EQ(pixelsOf(*resample(greyBitmap(4, {0, 255, 255, 255}), 2, 1, kFilterCatrom)),
            (std::vector<PixelValue>{138, 255}));
  EXPECT_EQ(pixelsOf(*resample(greyBitmap(4, {0, 0, 0, 255}), 2, 1, kFilterCatrom)),
            (std::vector<PixelValue>{0, 117}));
  EXPECT_EQ(pixelsOf(*resample(greyBitmap(4, {255, 0, 0, 0}), 2, 1, kFilterCatrom)),
            (std::vector<PixelValue>{117, 0}));
}

TEST(Resample, BoxEnlargesLikePoint) {
  const PackedBitmap src = noiseBitmap(5, 3, 32, 9);
  EXPECT_TRUE(*resample(src, 13, 7, kFilterBox) == *resample(src, 13, 7, kFilterPoint));
  const auto doubled = resample(greyBitmap(2, {10, 90}), 4, 1, kFilterPoint);
  EXPECT_EQ(pixelsOf(*doubled), (std::vector<PixelValue>{10, 10, 90, 90}));
}

TEST(Resample, AutomaticPicksMitchellWhenTheAreaGrowsElseLanczos) {
  struct Case {
    int fromW, fromH, toW, toH, expected, other;
  };
  const Case cases[] = {
      {32, 32, 48, 48, kFilterMitchell, kFilterLanczos},
      {48, 48, 32, 32, kFilterLanczos, kFilterMitchell},
      {32, 32, 64, 16, kFilterLanczos, kFilterMitchell},  // area factor exactly 1
  };
  for (const auto& c : cases) {
    const PackedBitmap src = noiseBitmap(c.fromW, c.fromH, 32, 3);
    const auto automatic = resample(src, c.toW, c.toH, kFilterAutomatic);
    EXPECT_TRUE(*automatic == *resample(src, c.toW, c.toH, c.expected)) << c.toW << "x" << c.toH;
    EXPECT_FALSE(*automatic == *resample(src, c.toW, c.toH, c.other)) << c.toW << "x" << c.toH;
  }
  // Out-of-range indices clamp to Automatic and Sinc.
  const PackedBitmap src = noiseBitmap(9, 9, 8, 4);
  EXPECT_TRUE(*resample(src, 5, 6, -3) == *resample(src, 5, 6, kFilterAutomatic));
  EXPECT_TRUE(*resample(src, 5, 6, 40) == *resample(src, 5, 6, kFilterSinc));
}

// The intermediate is stored at 8 bits, so the two orders round differently; the one
// doing less work must be the one taken, vertical on a tie.
TEST(Resample, PassOrderFollowsTheWorkComparison) {
  struct Case {
    int fromW, fromH, toW, toH;
    bool verticalFirst;
  };
  const Case cases[] = {
      {7, 3, 3, 9, true},    // 3 * 12 <= 9 * 10
      {3, 9, 9, 3, false},   // 9 * 12 > 3 * 12
      {8, 8, 5, 5, true},    // equal work
      {11, 6, 17, 4, false}, // 17 * 10 > 4 * 28
  };
  for (const auto& c : cases) {
    bool differs = false;
    for (std::uint32_t seed = 1; seed < 40 && !differs; ++seed) {
      const PackedBitmap src = noiseBitmap(c.fromW, c.fromH, 8, seed);
      const Grid taken = referenceResample(gridOf(src), c.toW, c.toH, kFilterCatrom, c.verticalFirst);
      const Grid other = referenceResample(gridOf(src), c.toW, c.toH, kFilterCatrom, !c.verticalFirst);
      if (taken == other) continue;
      differs = true;
      EXPECT_EQ(gridOf(*resample(src, c.toW, c.toH, kFilterCatrom)), taken) << c.fromW << "x" << c.fromH;
    }
    EXPECT_TRUE(differs) << "no input told the orders apart for " << c.fromW << "x" << c.fromH;
  }
}

// Row-wise code against the pixel-at-a-time passes, every filter, every channel, at widths
// around the row padding, growing and shrinking.
TEST(Resample, MatchesThePlainPassesOnEveryFilterAndChannel) {
  struct Size {
    int fromW, fromH, toW, toH;
  };
  const Size sizes[] = {{7, 5, 33, 9}, {33, 31, 8, 9}, {9, 1, 2, 3}, {1, 8, 31, 1}, {32, 32, 33, 7}};
  for (int bits : {8, 24, 32}) {
    for (const auto& s : sizes) {
      const PackedBitmap src = noiseBitmap(s.fromW, s.fromH, bits, s.toW + bits);
      for (int f = 0; f < kFilterCount; ++f) {
        const auto out = resample(src, s.toW, s.toH, f);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->bitCount(), bits);
        for (int shift = 0; shift < (bits == 8 ? 8 : bits); shift += 8) {
          EXPECT_EQ(gridOf(*out, shift),
                    referenceResample(gridOf(src, shift), s.toW, s.toH, f, verticalFirst(s.fromW, s.fromH, s.toW, s.toH)))
              << "depth " << bits << " filter " << f << " channel " << shift / 8 << " to " << s.toW
              << "x" << s.toH;
        }
      }
    }
  }
}

TEST(Resample, OneAndFourBitBitmapsComeBackAllZeroWithTheirPalette) {
  for (int bits : {1, 4}) {
    const PackedBitmap src = noiseBitmap(9, 5, bits, 2);
    const auto out = resample(src, 4, 7, kFilterLanczos);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), 4);
    EXPECT_EQ(out->height(), 7);
    EXPECT_EQ(out->bitCount(), bits);
    EXPECT_EQ(out->palette(), src.palette());
    EXPECT_THAT(pixelsOf(*out), ::testing::Each(0u));
  }
}

TEST(Resample, SidesBelowOneOrAnUnusableBlurGiveNothing) {
  const PackedBitmap src = noiseBitmap(256, 1, 32, 5);
  const FittedSize fitted = fitProportionally(256, 1, 48, 48);
  EXPECT_EQ(fitted.width, 48);
  EXPECT_EQ(fitted.height, 0);
  EXPECT_FALSE(resample(src, fitted.width, fitted.height, kFilterAutomatic));
  EXPECT_FALSE(resample(src, 0, 5, kFilterMitchell));
  EXPECT_FALSE(resample(src, 5, -2, kFilterMitchell));
  EXPECT_FALSE(resampleAlphaWeighted(src, 0, 0, kFilterMitchell));
  EXPECT_FALSE(resample(src, kMaxBitmapSide + 1, 1, kFilterPoint));
  for (double blur : {0.0, -1.0, std::nan(""), double(INFINITY)}) EXPECT_FALSE(resample(src, 9, 9, kFilterMitchell, blur));
  EXPECT_TRUE(resample(src, 9, 9, kFilterMitchell, 1.5));
}

TEST(Resample, ByPercentAndFit) {
  const PackedBitmap src = noiseBitmap(10, 20, 24, 6);
  const auto a = resampleByPercent(src, 150, 50, kFilterTriangle);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width(), 15);
  EXPECT_EQ(a->height(), 10);
  EXPECT_TRUE(*a == *resample(src, 15, 10, kFilterTriangle));
  const auto b = resampleByPercent(src, 33, 33, kFilterBox);  // 3.3 and 6.6, rounded
  ASSERT_TRUE(b);
  EXPECT_EQ(b->width(), 3);
  EXPECT_EQ(b->height(), 7);
  EXPECT_FALSE(resampleByPercent(src, 0, 100, kFilterBox));
  EXPECT_FALSE(resampleByPercent(src, 2000000000, 100, kFilterBox));
  EXPECT_FALSE(resampleByPercent(src, -50, 100, kFilterBox));

  struct FitCase {
    int w, h, reqW, reqH, outW, outH;
  };
  const FitCase fits[] = {
      {256, 128, 48, 48, 48, 24}, {100, 50, 30, 30, 30, 15}, {3, 7, 10, 10, 4, 10}, {16, 16, 256, 128, 128, 128},
  };
  for (const auto& f : fits) {
    const FittedSize s = fitProportionally(f.w, f.h, f.reqW, f.reqH);
    EXPECT_EQ(s.width, f.outW) << f.w << "x" << f.h;
    EXPECT_EQ(s.height, f.outH) << f.w << "x" << f.h;
  }
}

TEST(Resample, StraightAlphaLetsHiddenColourBleedAndWeightingStopsIt) {
  PackedBitmap src = *PackedBitmap::create(4, 1, 32);
  src.setPixel(0, 0, makePixel(255, 255, 255, 255));
  src.setPixel(1, 0, makePixel(255, 255, 255, 255));
  src.setPixel(2, 0, makePixel(255, 0, 0, 0));  // transparent red
  src.setPixel(3, 0, makePixel(255, 0, 0, 0));
  // Triangle weights 3/7, 3/7, 1/7 and 1/7, 3/7, 3/7.
  EXPECT_EQ(pixelsOf(*resample(src, 2, 1, kFilterTriangle)),
            (std::vector<PixelValue>{makePixel(255, 219, 219, 219), makePixel(255, 36, 36, 36)}));
  EXPECT_EQ(pixelsOf(*resampleAlphaWeighted(src, 2, 1, kFilterTriangle)),
            (std::vector<PixelValue>{makePixel(255, 255, 255, 219), makePixel(255, 255, 255, 36)}));
}

// The alpha-weighted form: colour times alpha and alpha through the same passes, nothing
// rounded or clamped in between, then the colour divided by the alpha and both held to 0 ... 255.
TEST(Resample, AlphaWeightedMatchesThePlainPassesOnWeightedSamples) {
  struct Size {
    int fromW, fromH, toW, toH;
  };
  for (const Size& s : {Size{33, 9, 7, 20}, Size{6, 5, 17, 9}}) {
    const PackedBitmap src = noiseBitmap(s.fromW, s.fromH, 32, 77);
    const bool order = verticalFirst(s.fromW, s.fromH, s.toW, s.toH);
    const auto wide = [](const Grid& g) {
      WideGrid out;
      for (const auto& row : g) out.emplace_back(row.begin(), row.end());
      return out;
    };
    const Grid alpha = gridOf(src, 24);
    std::vector<WideGrid> weighted;
    for (int shift : {0, 8, 16}) {
      WideGrid g = wide(gridOf(src, shift));
      for (int y = 0; y < s.fromH; ++y)
        for (int x = 0; x < s.fromW; ++x) g[y][x] *= alpha[y][x];
      weighted.push_back(referenceResample(g, s.toW, s.toH, kFilterMitchell, order));
    }
    const WideGrid scaledAlpha = referenceResample(wide(alpha), s.toW, s.toH, kFilterMitchell, order);
    const auto toByte = [](double v) { return static_cast<unsigned>(std::clamp(v, 0.0, 255.0) + 0.5); };
    const auto out = resampleAlphaWeighted(src, s.toW, s.toH, kFilterMitchell);
    ASSERT_TRUE(out);
    for (int y = 0; y < s.toH; ++y)
      for (int x = 0; x < s.toW; ++x) {
        const double a = scaledAlpha[y][x];
        PixelValue expected = 0;
        if (toByte(a) > 0) {
          const auto back = [&](int c) { return toByte(weighted[c][y][x] / a); };
          expected = makePixel(back(0), back(1), back(2), toByte(a));
        }
        ASSERT_EQ(out->pixel(x, y), expected) << x << "," << y;
      }
  }
}

// A mid colour on transparency (white would hide an error in the clamp): every size from
// 256 x 256, every filter, every pixel that shows anything holds the colour exactly, however
// far the filter's lobes overshoot at the edge.
TEST(Resample, AlphaWeightedKeepsAUniformColourExactAtEverySize) {
  const PixelValue colour = makePixel(10, 200, 30);
  const PackedBitmap disc = bitmaps::softDisc(256, colour);
  for (int filter = 0; filter < kFilterCount; ++filter) {
    AlphaWeightedResampler resampler(disc);
    for (int side : {128, 96, 64, 48, 32, 24, 16}) {
      const auto out = resampler.resample(side, side, filter);
      ASSERT_TRUE(out);
      int visible = 0;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
          const PixelValue p = out->pixel(x, y);
          if (alphaOf(p) == 0) continue;
          ++visible;
          ASSERT_EQ(p & 0xFFFFFFu, colour) << "filter " << filter << " side " << side << " at " << x << "," << y
                                           << " alpha " << int(alphaOf(p));
        }
      EXPECT_GT(visible, side * side / 2) << filter;
    }
  }
}

TEST(Resample, AlphaWeightingKeepsOpaquePicturesClose) {
  // Without transparency, and where no lobe overshoots (which the straight passes clamp between
  // them), the weighting changes nothing but the rounding.
  PackedBitmap src = *PackedBitmap::create(40, 40, 32);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) src.setPixel(x, y, makePixel(20 + 5 * x, 30 + 4 * y, 100 + 2 * x + y, 255));
  const auto straight = resample(src, 17, 17, kFilterAutomatic);
  const auto weighted = resampleAlphaWeighted(src, 17, 17, kFilterAutomatic);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 17; ++x)
      for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(int(straight->pixel(x, y) >> shift & 0xFF), int(weighted->pixel(x, y) >> shift & 0xFF), 1);
  // Other depths fall back to the plain engine.
  const PackedBitmap grey = noiseBitmap(9, 9, 8, 1);
  EXPECT_TRUE(*resampleAlphaWeighted(grey, 4, 4, kFilterMitchell) == *resample(grey, 4, 4, kFilterMitchell));
}

}  // namespace
}  // namespace tsl

namespace tsl {
namespace {

std::uint64_t fnv1a(std::uint64_t h, std::span<const std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211u;
  return h;
}

// Noise with runs of full transparency and of full opacity, as icon art has.
PackedBitmap maskedNoise(int width, int height, std::uint32_t seed) {
  PackedBitmap b = noiseBitmap(width, height, 32, seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const PixelValue p = b.pixel(x, y);
      const int band = (x / 5 + y / 3) % 3;
      b.setPixel(x, y, band == 0 ? p & 0x00FFFFFFu : band == 1 ? p | 0xFF000000u : p);
    }
  return b;
}

// Hashes of what alpha-weighted resampling gives with its sums kept whole between the passes,
// to hold any later rewrite for speed to them: every filter, the seven smaller sizes from
// 256 x 256 and an odd picture shrunk and enlarged.
TEST(Resample, AlphaWeightedGivesTheRecordedPixels) {
  const PackedBitmap big = maskedNoise(256, 256, 5);
  const PackedBitmap odd = maskedNoise(37, 23, 6);
  const std::uint64_t expected[kFilterCount] = {
      0xdd870706c96169cfu, 0x66914ff6cb6c44eau, 0x72c177823ed873beu, 0x4638b5bf0c381cfcu,
      0xd1bbd472bc93c0ebu, 0xe56951bc958cef08u, 0x26d583c3d6ca0b4bu, 0xa51171ae34864ac2u,
      0xe1b9e9ed53c7e3e1u, 0x55b02d134e101508u, 0x5dad50e0ece511edu, 0x279d18fc9b8ab573u,
      0x76062a9f29c9ef3du, 0x8ef7a809f6f78c36u, 0x8802ef0acacaa09du, 0xdca999cea469c506u,
  };
  for (int filter = 0; filter < kFilterCount; ++filter) {
    std::uint64_t h = 14695981039346656037u;
    AlphaWeightedResampler shared(big);  // one weighted copy and its buffers for every size
    for (int side : {128, 96, 64, 48, 32, 24, 16}) {
      const auto one = resampleAlphaWeighted(big, side, side, filter);
      ASSERT_TRUE(one == shared.resample(side, side, filter)) << "filter " << filter << " side " << side;
      h = fnv1a(h, one->bytes());
    }
    h = fnv1a(h, resampleAlphaWeighted(odd, 50, 61, filter)->bytes());
    h = fnv1a(h, resampleAlphaWeighted(odd, 5, 3, filter)->bytes());
    EXPECT_EQ(h, expected[filter]) << "filter " << filter << std::hex << " gives 0x" << h;
  }
}

}  // namespace
}  // namespace tsl

namespace tsl {
namespace {

// Artwork as a big source picture holds it: a soft disc, a hard-edged bar and a gradient of
// colour and alpha, on transparency, at an odd size.
PackedBitmap bigArtwork(int width, int height) {
  PackedBitmap b = *PackedBitmap::create(width, height, 32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double dx = x - width * 0.4, dy = y - height * 0.45, r = std::sqrt(dx * dx + dy * dy) / (0.3 * height);
      PixelValue p = 0;
      if (r < 1.0) p = makePixel(10, 200, 30, static_cast<int>(255 * std::min(1.0, 4 * (1 - r))));
      if (y > height * 3 / 4 && x > width / 7 && x < width * 5 / 6) p = makePixel(200, 40, 120, 200);
      if (y < height / 6) p = makePixel(x * 255 / width, 90, y * 255 / height, x * 255 / width);
      b.setPixel(x, y, p);
    }
  return b;
}

// A source many times larger than the sizes made is first reduced by whole cells of pixels; the
// result stays within a level of filtering the whole source (a large hint reduces nothing): the
// alpha everywhere, the colour wherever it shows (alpha 16 and up; below that the colour is the
// ratio of two tiny sums and shows nothing). A uniform colour stays exact through the cells.
TEST(Resample, ALargeSourceReducedFirstStaysWithinALevelOfTheWholeFiltering) {
  const PackedBitmap src = bigArtwork(4100, 4300);  // cells of 2 x 2, odd last row
  for (int filter : {kFilterAutomatic, kFilterMitchell}) {
    AlphaWeightedResampler whole(src, kMaxBitmapSide), reduced(src, 256);
    for (int side : {256, 128, 48, 16}) {
      const auto a = whole.resample(side, side, filter), b = reduced.resample(side, side, filter);
      ASSERT_TRUE(a && b);
      if (side == 256) {
        ASSERT_FALSE(*a == *b) << "the hint of 256 reduced nothing";
      }
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
          const PixelValue p = a->pixel(x, y), q = b->pixel(x, y);
          const int lowest = std::min(alphaOf(p), alphaOf(q)) >= 16 ? 0 : 24;
          for (int shift = 24; shift >= lowest; shift -= 8)
            ASSERT_LE(std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)), 1)
                << "filter " << filter << " side " << side << " at " << x << "," << y << " shift " << shift;
        }
    }
  }
  const PixelValue colour = makePixel(10, 200, 30);
  const PackedBitmap disc = bitmaps::softDisc(2101, colour);
  AlphaWeightedResampler reduced(disc, 16);  // cells of 2 x 2
  for (int side : {64, 16}) {
    const auto out = reduced.resample(side, side, kFilterAutomatic);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if (alphaOf(out->pixel(x, y)) > 0) {
          ASSERT_EQ(out->pixel(x, y) & 0xFFFFFFu, colour) << x << "," << y;
        }
  }
}

}  // namespace
}  // namespace tsl
