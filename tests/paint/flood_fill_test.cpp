#include "paint/flood_fill.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>

#include "mask_art.h"

namespace tsl {
namespace {

struct Planes {
  PackedBitmap colour, alpha;
};

// Colour from `paint` (0x00BBGGRR), alpha from `alpha`.
Planes planes(int w, int h, const std::function<PixelValue(int, int)>& paint,
              const std::function<int(int, int)>& alpha = [](int, int) { return 255; }) {
  Planes p{*PackedBitmap::create(w, h, 24), art::blank(w, h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.colour.setPixel(x, y, paint(x, y));
      p.alpha.row(y)[x] = static_cast<std::uint8_t>(alpha(x, y));
    }
  return p;
}

PixelValue rgb(const PackedBitmap& colour, int x, int y) { return colour.pixel(x, y) & 0xFFFFFFu; }

int covered(const PackedBitmap& mask) {
  int n = 0;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) n += mask.row(y)[x] != 0;
  return n;
}

// Plain reference of the region: every pixel 4-connected to the seed through matching pixels.
PackedBitmap connectedRegion(const PackedBitmap& reference, int sx, int sy, const FillTolerance& t) {
  const int w = reference.width(), h = reference.height();
  PackedBitmap mask = art::blank(w, h);
  const auto value = [&](int x, int y) {
    return reference.bitCount() == 8 ? reference.row(y)[x] : reference.pixel(x, y) & 0xFFFFFFu;
  };
  const PixelValue seed = value(sx, sy);
  std::deque<std::pair<int, int>> todo{{sx, sy}};
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop_front();
    if (x < 0 || y < 0 || x >= w || y >= h || mask.row(y)[x] || !withinTolerance(value(x, y), seed, t)) continue;
    mask.row(y)[x] = 255;
    todo.insert(todo.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
  }
  return mask;
}

ToolSettings exact() {  // only identical colours match, no softening
  ToolSettings s;
  s.toleranceGrey = 1;
  s.settingsAntiAlias = 0;
  return s;
}

TEST(FloodFillTolerance, EachChannelMustDifferByLessThanItsTolerance) {
  ToolSettings perChannel;
  perChannel.toleranceIdent = 0;
  perChannel.toleranceRed = perChannel.toleranceGreen = perChannel.toleranceBlue = 16;
  perChannel.toleranceGrey = 0;  // not used while the channels have their own
  ToolSettings identical;
  identical.toleranceRed = 0;  // not used while one tolerance holds for all
  identical.toleranceGrey = 16;
  ToolSettings none;
  none.toleranceGrey = 0;
  const PixelValue seed = makePixel(100, 100, 100);
  struct Case {
    const ToolSettings& settings;
    PixelValue other;
    bool matches;
  } cases[] = {
      {perChannel, makePixel(115, 85, 100), true},  {perChannel, makePixel(116, 100, 100), false},
      {perChannel, makePixel(100, 100, 84), false}, {perChannel, makePixel(100, 115, 100), true},
      {identical, makePixel(115, 85, 100), true},   {identical, makePixel(100, 84, 100), false},
      {none, seed, true},  // 0 is read as 1: equal values only
      {none, makePixel(101, 100, 100), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withinTolerance(seed, c.other, fillTolerance(c.settings)), c.matches) << std::hex << c.other;
    EXPECT_EQ(withinTolerance(c.other, seed, fillTolerance(c.settings)), c.matches) << std::hex << c.other;
  }

  // On a row seed | match | too far | match: the fill stops at the pixel that is too far.
  ToolSettings s = perChannel;
  s.settingsAntiAlias = 0;
  const PixelValue row[] = {seed, makePixel(115, 85, 100), makePixel(116, 100, 100), seed};
  Planes p = planes(4, 1, [&](int x, int) { return row[x]; });
  ASSERT_EQ(floodFill(p.colour, p.alpha, s, 4096, 0, 0, FillButton::Left, false), FillOutcome::Filled);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(rgb(p.colour, x, 0), x < 2 ? s.settingsBackgroundColor : row[x]) << x;

  // Tolerance 0 fills the equal pixels: seed | seed | one off | seed.
  ToolSettings zero = none;
  zero.settingsAntiAlias = 0;
  const PixelValue equal[] = {seed, seed, makePixel(100, 100, 101), seed};
  Planes q = planes(4, 1, [&](int x, int) { return equal[x]; });
  ASSERT_EQ(floodFill(q.colour, q.alpha, zero, 4096, 0, 0, FillButton::Left, false), FillOutcome::Filled);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(rgb(q.colour, x, 0), x < 2 ? zero.settingsBackgroundColor : equal[x]) << x;
}

TEST(FloodFillTolerance, AlphaReferenceUsesGreyOrTheMeanOfTheChannels) {
  ToolSettings s;
  s.settingsBucketfillRef = 2;
  s.toleranceIdent = 0;
  s.toleranceRed = 10, s.toleranceGreen = 20, s.toleranceBlue = 31;  // mean 20
  EXPECT_TRUE(withinTolerance(100, 119, fillTolerance(s)));
  EXPECT_FALSE(withinTolerance(100, 120, fillTolerance(s)));
  s.toleranceIdent = 1;
  s.toleranceGrey = 3;
  EXPECT_TRUE(withinTolerance(100, 98, fillTolerance(s)));
  EXPECT_FALSE(withinTolerance(100, 97, fillTolerance(s)));
}

TEST(FloodFillValues, ButtonAndShiftChooseTheColourAlphaReferenceTheLevel) {
  ToolSettings s;
  s.settingsForegroundColor = 0x010203;
  s.settingsBackgroundColor = 0x040506;
  s.settingsPaperColor = 0x070809;
  s.settingsAlphaLevel = 77;
  struct Case {
    FillButton button;
    bool shift;
    PixelValue colour;
  } cases[] = {
      {FillButton::Left, false, 0x040506},  {FillButton::Left, true, 0x070809},
      {FillButton::Middle, false, 0x070809}, {FillButton::Middle, true, 0x070809},
      {FillButton::Right, false, 0x010203}, {FillButton::Right, true, 0x010203},
  };
  for (int ref : {1, 2}) {
    s.settingsBucketfillRef = ref;
    for (const auto& c : cases) {
      const FillValues v = chooseFillValues(s, c.button, c.shift);
      EXPECT_EQ(v.colour, c.colour) << ref;
      EXPECT_EQ(v.alpha, 77);
      EXPECT_EQ(v.alphaReference, ref == 2);
      EXPECT_EQ(v.reference, ref == 2 ? 77u : c.colour);
    }
  }
}

TEST(FloodFillRegion, SpanSearchFindsExactlyTheConnectedRegion) {
  // Random images of three colours, two of which match each other, at sizes down to one pixel
  // wide; the stack is large enough that nothing is dropped.
  std::mt19937 rng(17);
  const PixelValue inks[] = {makePixel(0, 0, 0), makePixel(10, 10, 10), makePixel(200, 0, 0)};
  const FillTolerance t{16, 16, 16};
  for (auto [w, h] : {std::pair{1, 1}, {1, 9}, {9, 1}, {7, 5}, {16, 16}, {33, 20}, {40, 40}})
    for (int round = 0; round < 8; ++round) {
      Planes p = planes(w, h, [&](int, int) { return inks[rng() % 3]; });
      const int sx = static_cast<int>(rng() % w), sy = static_cast<int>(rng() % h);
      const auto mask = gatherFillRegion(p.colour, sx, sy, t, 255, kMaxFillStack);
      ASSERT_TRUE(mask);
      EXPECT_EQ(art::rows(*mask), art::rows(connectedRegion(p.colour, sx, sy, t))) << w << "x" << h << " " << round;
    }
}

TEST(FloodFillRegion, OnePixelWideMazeIsFilledCompletely) {
  // A perfect maze carved from a 31 x 31 grid of cells: every passage is one pixel wide and
  // all are connected, with turns in every direction.
  const int cells = 31, side = 2 * cells + 1;
  std::vector<bool> open(static_cast<std::size_t>(side * side));
  std::vector<bool> seen(static_cast<std::size_t>(cells * cells));
  std::mt19937 rng(5);
  std::vector<std::pair<int, int>> path{{0, 0}};
  seen[0] = true;
  open[static_cast<std::size_t>(side + 1)] = true;
  while (!path.empty()) {
    const auto [cx, cy] = path.back();
    std::vector<std::pair<int, int>> next;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = cx + dx, ny = cy + dy;
      if (nx >= 0 && ny >= 0 && nx < cells && ny < cells && !seen[static_cast<std::size_t>(ny * cells + nx)])
        next.push_back({nx, ny});
    }
    if (next.empty()) {
      path.pop_back();
      continue;
    }
    const auto [nx, ny] = next[rng() % next.size()];
    seen[static_cast<std::size_t>(ny * cells + nx)] = true;
    open[static_cast<std::size_t>((cy + ny + 1) * side + cx + nx + 1)] = true;  // the wall between
    open[static_cast<std::size_t>((2 * ny + 1) * side + 2 * nx + 1)] = true;
    path.push_back({nx, ny});
  }
  Planes p = planes(side, side, [&](int x, int y) { return open[static_cast<std::size_t>(y * side + x)] ? 0xFFFFFFu : 0u; });
  const int passages = static_cast<int>(std::count(open.begin(), open.end(), true));

  ToolSettings s = exact();
  ASSERT_EQ(floodFill(p.colour, p.alpha, s, kMinFillStack, side - 2, side - 2, FillButton::Left, false),
            FillOutcome::Filled);
  int filled = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) filled += rgb(p.colour, x, y) == s.settingsBackgroundColor;
  EXPECT_EQ(filled, passages);
}

// A spine along the top with a one-pixel tooth hanging from every other column: the spine's row
// below leaves one pending span per tooth.
Planes comb(int teeth) {
  return planes(2 * teeth, 3, [](int x, int y) { return y == 0 || x % 2 == 0 ? 0xFFFFFFu : 0u; });
}

TEST(FloodFillRegion, TheStackGrowsSoEveryRegionIsFoundWholeAndItsStartIsClamped) {
  const FillTolerance t{1, 1, 1};
  const int teeth = 3000;  // more pending spans than the smallest stack starts with
  const Planes p = comb(teeth);
  const int region = 2 * teeth + 2 * teeth;  // the spine and two pixels per tooth
  for (int stackSize : {kMinFillStack, 0, -5, kMaxFillStack, 1 << 30})
    EXPECT_EQ(covered(*gatherFillRegion(p.colour, 0, 0, t, 255, stackSize)), region) << stackSize;

  // A dithered 256 x 256 (every other row and column): one click at the smallest stack fills
  // all 49,152 pixels it can reach.
  ToolSettings s = exact();
  Planes dithered = planes(256, 256, [](int x, int y) { return x % 2 == 0 || y % 2 == 0 ? 0x0A0A0Au : 0xFFFFFFu; });
  ASSERT_EQ(floodFill(dithered.colour, dithered.alpha, s, kMinFillStack, 0, 0, FillButton::Left, false),
            FillOutcome::Filled);
  int filled = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) filled += rgb(dithered.colour, x, y) == s.settingsBackgroundColor;
  EXPECT_EQ(filled, 49152);

  struct Case {
    int setting, capacity;
  } cases[] = {{-1, 512}, {0, 512}, {511, 512}, {512, 512}, {4096, 4096}, {16384, 16384}, {16385, 16384}, {1 << 30, 16384}};
  for (const auto& c : cases) EXPECT_EQ(fillStackCapacity(c.setting), c.capacity) << c.setting;
}

// A seed already near the fill value is filled like any other: transparent black takes opaque
// black, a near colour takes the exact one.
TEST(FloodFill, ASeedLikeTheFillValueIsFilledToo) {
  ToolSettings s;  // tolerance 16
  s.settingsAntiAlias = 0;
  s.settingsBackgroundColor = makePixel(0, 0, 0);
  Planes p = planes(6, 6, [](int, int) { return makePixel(0, 0, 0); }, [](int, int) { return 0; });
  EXPECT_EQ(floodFill(p.colour, p.alpha, s, 4096, 2, 3, FillButton::Left, false), FillOutcome::Filled);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(p.alpha.row(y)[x], 255) << x << "," << y;

  s.settingsBackgroundColor = makePixel(100, 100, 100);
  Planes near = planes(6, 6, [](int, int) { return makePixel(110, 95, 100); });
  EXPECT_EQ(floodFill(near.colour, near.alpha, s, 4096, 2, 3, FillButton::Left, false), FillOutcome::Filled);
  EXPECT_EQ(rgb(near.colour, 5, 5), makePixel(100, 100, 100));
}

TEST(FloodFill, OpacityAndDrawOnDecideHowFarEachPlaneMoves) {
  // A 4 x 4 region (0, 0, 0) alpha 0 inside a white frame alpha 255; fill (200, 100, 50), level 255.
  const Planes before = planes(
      6, 6, [](int x, int y) { return x % 5 && y % 5 ? 0u : 0xFFFFFFu; }, [](int x, int y) { return x % 5 && y % 5 ? 0 : 255; });
  struct Case {
    int opacity, drawOn;
    PixelValue colour;
    int alpha;
  } cases[] = {
      // Half opacity over alpha 0: the alpha is half, the colour the fill's whole.
      {128, 3, makePixel(200, 100, 50), 128},
      {255, 3, makePixel(200, 100, 50), 255},
      {128, 1, makePixel(100, 50, 25), 0},
      {128, 2, 0, 128},
      {0, 3, 0, 0},
  };
  for (const auto& c : cases) {
    ToolSettings s = exact();
    s.settingsBackgroundColor = makePixel(200, 100, 50);
    s.settingsFillOpacity = c.opacity;
    s.settingsDrawOn = c.drawOn;
    Planes p = before;
    ASSERT_EQ(floodFill(p.colour, p.alpha, s, 4096, 2, 2, FillButton::Left, false), FillOutcome::Filled);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool inside = x % 5 && y % 5;
        EXPECT_EQ(rgb(p.colour, x, y), inside ? c.colour : 0xFFFFFFu) << c.opacity << "," << c.drawOn;
        EXPECT_EQ(p.alpha.row(y)[x], inside ? c.alpha : 255) << c.opacity << "," << c.drawOn;
      }
  }
}

TEST(FloodFill, AntiAliasingBleedsOnePixelAcrossAStraightEdge) {
  // Left half black, right half blue; fill the left half with white at full opacity.
  ToolSettings s = exact();
  s.settingsAntiAlias = 1;
  s.settingsBackgroundColor = 0xFFFFFF;
  Planes p = planes(10, 7, [](int x, int) { return x < 5 ? 0u : makePixel(0, 0, 200); });
  ASSERT_EQ(floodFill(p.colour, p.alpha, s, 4096, 0, 3, FillButton::Left, false), FillOutcome::Filled);
  // Away from the top and bottom rows the weights are those of the whole kernel.
  for (int y = 1; y < 6; ++y) {
    EXPECT_EQ(redOf(p.colour.pixel(3, y)), 255) << y;
    EXPECT_EQ(redOf(p.colour.pixel(4, y)), 23 * 255 / 27) << y;  // 217: just inside keeps
    EXPECT_EQ(redOf(p.colour.pixel(5, y)), 4 * 255 / 27) << y;   // 37: just outside gets
    EXPECT_EQ(blueOf(p.colour.pixel(5, y)), blend(200, 255, 4 * 255 / 27)) << y;
    EXPECT_EQ(p.colour.pixel(6, y), makePixel(0, 0, 200, 255)) << y;
  }
}

TEST(FloodFill, AlphaReferenceFindsTheRegionOnAlphaAndPaintsTheButtonsColour) {
  // The colour plane is all one colour; only alpha tells the left half from the right.
  ToolSettings s = exact();
  s.settingsBucketfillRef = 2;
  s.settingsAlphaLevel = 128;
  s.settingsForegroundColor = makePixel(255, 0, 0);
  Planes p = planes(
      6, 2, [](int, int) { return makePixel(0, 0, 255); }, [](int x, int) { return x < 3 ? 0 : 255; });
  ASSERT_EQ(floodFill(p.colour, p.alpha, s, 4096, 0, 0, FillButton::Right, false), FillOutcome::Filled);
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(rgb(p.colour, x, 1), x < 3 ? makePixel(255, 0, 0) : makePixel(0, 0, 255)) << x;
    EXPECT_EQ(p.alpha.row(1)[x], x < 3 ? 128 : 255) << x;
  }
}

TEST(FloodFill, OutsideTheImageOrOnMismatchedPlanesNothingChanges) {
  const ToolSettings s;
  const Planes before = planes(5, 4, [](int x, int) { return makePixel(x, 0, 0); });
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {-100, 100}}) {
    Planes p = before;
    EXPECT_EQ(floodFill(p.colour, p.alpha, s, 4096, x, y, FillButton::Left, false), FillOutcome::Outside);
    EXPECT_EQ(p.colour, before.colour);
    EXPECT_EQ(p.alpha, before.alpha);
  }
  Planes p = before;
  p.alpha = art::blank(4, 4);  // not the colour plane's size
  const PackedBitmap alpha = p.alpha;
  EXPECT_EQ(floodFill(p.colour, p.alpha, s, 4096, 1, 1, FillButton::Left, false), FillOutcome::Failed);
  EXPECT_EQ(p.colour, before.colour);
  EXPECT_EQ(p.alpha, alpha);
  EXPECT_FALSE(gatherFillRegion(*PackedBitmap::create(3, 3, 32), 1, 1, {16, 16, 16}, 255, 4096));
}

}  // namespace
}  // namespace tsl
