// Soft edges drawn on transparency keep the paint's colour: no blend lets the colour of a pixel
// nobody sees mix into one that becomes visible. Over opaque pixels at full alpha level every
// tool's result is bit for bit what it was before the rule.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fake_glyphs.h"
#include "icon/cover_weights.h"
#include "icon/pixel.h"
#include "paint/flood_fill.h"
#include "paint/freehand_stroke.h"
#include "paint/shape_commit.h"
#include "paint/text_layout.h"

namespace tsl {
namespace {

constexpr PixelValue kInk = 0x1EC80A;  // (10, 200, 30)

struct Planes {
  PackedBitmap colour, alpha;
  Planes(int w, int h, const std::function<PixelValue(int, int)>& pixel)
      : colour(*PackedBitmap::create(w, h, 24)), alpha(*PackedBitmap::create(w, h, standardPalette(8), 8)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        colour.setPixel(x, y, pixel(x, y) & 0xFFFFFFu);
        alpha.row(y)[x] = alphaOf(pixel(x, y));
      }
  }
  // FNV-1a over both planes: a fingerprint of the exact result.
  std::uint64_t fingerprint() const {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < colour.height(); ++y)
      for (int x = 0; x < colour.width(); ++x) {
        const PixelValue p = (colour.pixel(x, y) & 0xFFFFFFu) | alpha.row(y)[x] << 24;
        for (int k = 0; k < 4; ++k) h = (h ^ (p >> 8 * k & 0xFF)) * 1099511628211ull;
      }
    return h;
  }
  // Every pixel that shows anything holds `ink` exactly; how many of them only partly show.
  ::testing::AssertionResult visibleHold(PixelValue ink, int* soft = nullptr) const {
    int partial = 0, visible = 0;
    for (int y = 0; y < colour.height(); ++y)
      for (int x = 0; x < colour.width(); ++x) {
        const unsigned a = alpha.row(y)[x];
        if (a == 0) continue;
        ++visible;
        partial += a < 255;
        if ((colour.pixel(x, y) & 0xFFFFFFu) != ink)
          return ::testing::AssertionFailure() << "pixel " << x << "," << y << " at alpha " << a << " is "
                                               << std::hex << (colour.pixel(x, y) & 0xFFFFFFu);
      }
    if (soft) *soft = partial;
    if (visible == 0) return ::testing::AssertionFailure() << "nothing was drawn";
    return ::testing::AssertionSuccess();
  }
};

PixelValue transparentBlack(int, int) { return 0; }
// Opaque, every pixel its own mid colour.
PixelValue opaquePattern(int x, int y) { return makePixel(40 + 5 * x, 30 + 7 * y, 200 - 3 * x, 255); }

// A disc of radius 9.5 centred in a 24 x 24 mask, its edge covered by area (4 x 4 samples).
PackedBitmap softDisc() {
  PackedBitmap mask = *PackedBitmap::create(24, 24, standardPalette(8), 8);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      int inside = 0;
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) inside += std::hypot(x + (i + 0.5) / 4 - 12, y + (j + 0.5) / 4 - 12) < 9.5;
      mask.row(y)[x] = static_cast<std::uint8_t>(inside * 255 / 16);
    }
  return mask;
}

ToolSettings ink(int opacity = 255, int level = 255) {
  ToolSettings s;
  s.settingsForegroundColor = kInk, s.settingsBackgroundColor = kInk;
  s.settingsFillOpacity = opacity, s.settingsAlphaLevel = level, s.settingsDrawOn = 3;
  s.settingsBrushThickness = 15, s.settingsBrushSoftness = 60;
  s.settingsAntiAlias = 1;
  return s;
}

// The colour a blend leaves: (p, q, m) as blend() takes them, a the pixel's old alpha, L the
// alpha level the same paint moves the alpha to.
TEST(CoverWeight, WeighsTheNewColourByWhatTheOldPixelCovers) {
  struct Case {
    unsigned p, q, m, level, alpha, expected;
  } cases[] = {
      {40, 200, 128, 255, 255, blend(40, 200, 128)},  // opaque, full level: the plain blend
      {40, 200, 77, 255, 255, blend(40, 200, 77)},
      {40, 200, 128, 255, 0, 200},  // nothing showed: the new colour whole
      {40, 200, 1, 30, 0, 200},
      {40, 200, 0, 255, 0, 40},     // no paint: the colour stays
      {40, 200, 0, 255, 128, 40},
      {40, 200, 255, 0, 128, 40},   // erasing to transparency: the colour stays
      {40, 200, 128, 255, 128, blend(40, 200, 170)},  // 255·128·255 / (128·255 + 128·127)
      {10, 200, 64, 128, 200, blend(10, 200, 45)},    // 255·64·128 / (64·128 + 200·191), rounded
  };
  for (const Case& c : cases)
    EXPECT_EQ(blend(c.p, c.q, coverWeight(c.m, c.level, c.alpha)), c.expected)
        << c.m << " " << c.level << " " << c.alpha;
  for (unsigned m = 0; m < 256; ++m) ASSERT_EQ(coverWeight(m, 255, 255), m);
  const CoverWeights& table = coverWeights(93);
  for (unsigned a = 0; a < 256; a += 5)
    for (unsigned m = 0; m < 256; m += 3) ASSERT_EQ(table(m, a), coverWeight(m, 93, a));
}

// The tools, each on planes of its own.
void softDab(Planes& p, const ToolSettings& s) {
  const auto tips = buildFreehandTips(FreehandTool::SoftBrush, s);
  ASSERT_TRUE(tips);
  auto stroke = Stroke::begin(p.colour, p.alpha, *tips, strokePaint(FreehandTool::SoftBrush, s));
  ASSERT_TRUE(stroke);
  stroke->segment(p.colour, p.alpha, {10, 12}, {16, 13}, [](Rect) {});
}
void softShape(Planes& p, const ToolSettings& s) {
  const PackedBitmap disc = softDisc();
  ShapeInk i;
  i.fillColour = i.outlineColour = kInk;
  i.opacity = s.settingsFillOpacity, i.alphaLevel = s.settingsAlphaLevel;
  blendShapeMasks(p.colour, p.alpha, {1, 2}, &disc, nullptr, i);
}
// A fill stopped by a column of another (invisible) colour: smoothing softens the edge beside it.
void smoothFill(Planes& p, const ToolSettings& s) {
  for (int y = 0; y < p.colour.height(); ++y) p.colour.setPixel(13, y, 0xFF0000);
  ASSERT_EQ(floodFill(p.colour, p.alpha, s, 4096, 2, 2, FillButton::Right, false), FillOutcome::Filled);
}
void text(Planes& p, const ToolSettings& s) {
  FakeGlyphs glyphs;
  const auto m = measureText(glyphs, s);
  ASSERT_TRUE(m);
  ASSERT_TRUE(commitText(glyphs, s, "HH", layOutText("HH", *m, 100, Justification::Left), *m, p.colour, p.alpha, {3, 2}));
}

struct ToolCase {
  const char* name;
  void (*draw)(Planes&, const ToolSettings&);
  std::uint64_t opaqueFingerprint;  // as the blend left it before the rule
};

class CleanEdges : public ::testing::TestWithParam<ToolCase> {};

TEST_P(CleanEdges, OnTransparencyEveryVisiblePixelHoldsTheInk) {
  for (const int level : {255, 170}) {
    Planes p(28, 26, transparentBlack);
    GetParam().draw(p, ink(255, level));
    int soft = 0;
    EXPECT_TRUE(p.visibleHold(kInk, &soft)) << "alpha level " << level;
    EXPECT_GT(soft, 0) << "the case has no soft edge to judge";
  }
}

TEST_P(CleanEdges, OnOpaquePixelsTheResultIsUnchanged) {
  Planes p(28, 26, opaquePattern);
  GetParam().draw(p, ink(200, 255));
  EXPECT_EQ(p.fingerprint(), GetParam().opaqueFingerprint);
}

INSTANTIATE_TEST_SUITE_P(Tools, CleanEdges,
                         testing::Values(ToolCase{"SoftBrush", softDab, 0x2632910aefd173a0ull},
                                         ToolCase{"SoftShape", softShape, 0xc8ed23360c039897ull},
                                         ToolCase{"SmoothFill", smoothFill, 0x4133b235d124e0b1ull},
                                         ToolCase{"Text", text, 0x8c790d4f35156a0bull}),
                         [](const testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsl
