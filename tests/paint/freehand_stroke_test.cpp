/*
 * Checks the freehand stroke: buildFreehandTips turns a tool and its settings into colour and
 * alpha tip masks, strokePaint picks the paint, Stroke::begin binds both to a 24-bit colour plane
 * and an 8-bit alpha plane, and dab or segment then stamp the tip along a path, reporting the
 * boxes that changed. The main test replays the same path through ReferenceStroke, a plain
 * per-pixel dab, and demands equal bitmaps for every tool, plane choice and size. Further cases
 * pin the clipped dab box, colour that does not build up, alpha that does, eraser values, tip
 * shapes, refused planes and an exact undo.
 */
#include "paint/freehand_stroke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "document/document_fixture.h"
#include "document/open_document.h"
#include "document/edit_session.h"

namespace tsl {
namespace {

// Planes of any size, every pixel different, so a write in the wrong place shows.
struct Planes {
  // A 24-bit colour plane and an 8-bit alpha plane of the same size, the pair a stroke draws on.
  PackedBitmap colour, alpha;
};

// With equal seeds two calls give identical planes, so the fast and the plain stroke start from
// the same pixels.
Planes patterned(int w, int h, std::uint32_t seed = 1) {
  Planes p{*PackedBitmap::create(w, h, 24), *PackedBitmap::create(w, h, standardPalette(8), 8)};
  std::uint32_t state = seed * 2654435761u + 7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // One linear congruential step, wrapping modulo 2^32 through unsigned arithmetic.
      state = state * 1664525u + 1013904223u;
      // The upper 24 bits go to the colour, the top 8 to the alpha.
      p.colour.setPixel(x, y, state >> 8);
      p.alpha.setPixel(x, y, state >> 24);
    }
  return p;
}

Planes filled(int w, int h, PixelValue colour, int alpha) {
  Planes p{*PackedBitmap::create(w, h, 24), *PackedBitmap::create(w, h, standardPalette(8), 8)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.colour.setPixel(x, y, colour);
      p.alpha.setPixel(x, y, static_cast<PixelValue>(alpha));
    }
  return p;
}

// drawOn 1 paints colour only, 2 alpha only and 3 both, as the cases below use them.
ToolSettings brush(int thickness, int drawOn = 3, int opacity = 255) {
  ToolSettings s;
  s.settingsBrushThickness = thickness;
  s.settingsDrawOn = drawOn;
  s.settingsFillOpacity = opacity;
  return s;
}

// As x, y, width, height, so that a failure shows the numbers.
std::array<int, 4> fields(Rect b) { return {b.x, b.y, b.width, b.height}; }

// Unwraps the optional Stroke so each test can call it directly.
Stroke begin(const Planes& p, const FreehandTips& tips, StrokePaint paint) {
  auto s = Stroke::begin(p.colour, p.alpha, tips, paint);
  EXPECT_TRUE(s);
  return std::move(*s);
}

// The dab as plainly as it can be written, through the bounds-checked pixel accessors.
class ReferenceStroke {
 public:
  // The start planes are copied because every colour write blends from the pixel as it was when
  // the stroke began, and cover_ holds, per pixel, the highest colour weight laid so far, starting
  // at 0.
  ReferenceStroke(const Planes& p, const FreehandTips& tips, StrokePaint paint)
      : start_(p.colour), startAlpha_(p.alpha), tips_(tips), paint_(paint),
        cover_(static_cast<std::size_t>(p.colour.width()) * p.colour.height(), 0) {}

  void dab(Planes& p, Point at) {
    const int tw = tips_.colour.width(), th = tips_.colour.height();
    // The tip is centred on the point: a 20 x 20 tip dabbed at (0, 0) starts at (-10, -10), and
    // only its lower-right 10 x 10 quarter lands.
    const int left = at.x - tw / 2, top = at.y - th / 2;
    for (int j = 0; j < th; ++j)
      for (int i = 0; i < tw; ++i) {
        const int x = left + i, y = top + j;
        if (x < 0 || y < 0 || x >= p.colour.width() || y >= p.colour.height()) continue;
        if (paint_.onAlpha) {
          const unsigned m = tips_.alpha.pixel(i, j);
          // Alpha is blended from its current value, so overlapping dabs keep moving it toward
          // alphaLevel.
          p.alpha.setPixel(x, y, blend(p.alpha.pixel(x, y), paint_.alphaLevel, m));
        }
        if (paint_.onColour) {
          unsigned c = tips_.colour.pixel(i, j);
          std::uint8_t& cover = cover_[static_cast<std::size_t>(y) * p.colour.width() + x];
          // A weight no higher than one already laid is skipped, so going over a pixel again never
          // darkens it further.
          if (c <= cover) continue;
          cover = static_cast<std::uint8_t>(c);
          // On both planes the colour is weighed by the alpha the pixel had at the start.
          if (paint_.onAlpha) c = coverWeight(c, paint_.alphaLevel, startAlpha_.pixel(x, y));
          // Blending from the start colour and not the current one keeps the result at a single
          // application of the highest weight.
          const PixelValue s = start_.pixel(x, y);
          p.colour.setPixel(x, y, makePixel(blend(redOf(s), redOf(paint_.colour), c),
                                            blend(greenOf(s), greenOf(paint_.colour), c),
                                            blend(blueOf(s), blueOf(paint_.colour), c)));
        }
      }
  }

 private:
  PackedBitmap start_, startAlpha_;
  FreehandTips tips_;
  StrokePaint paint_;
  // One byte per image pixel, indexed y * width + x.
  std::vector<std::uint8_t> cover_;
};

TEST(FreehandStroke, MatchesThePlainDabEverywhereIncludingEdgesAndCorners) {
  struct Tool {
    FreehandTool tool;
    ToolSettings settings;
  };
  // Non-default flat and angle settings, to check a tip that is not round.
  ToolSettings turned = brush(16, 3, 200);
  turned.settingsBrushFlat = 40;
  turned.settingsBrushAngle = 30;
  ToolSettings hardSquare = brush(9, 3, 255);
  hardSquare.settingsBrushType = 1;
  hardSquare.settingsBrushShape = 1;
  const Tool tools[] = {
      {FreehandTool::Pen, brush(1)},        {FreehandTool::Pen, turned},
      {FreehandTool::SoftBrush, brush(16, 3, 180)}, {FreehandTool::Eraser, hardSquare},
      {FreehandTool::SoftBrush, brush(64, 3, 90)},
  };
  // Rows of 7 and 33 pixels carry padding bytes, which must stay as they are too.
  const std::pair<int, int> sizes[] = {{7, 5}, {33, 20}, {32, 32}};
  // Dabs over the corners, the edges, wholly outside, and segments that cross the image.
  const std::vector<Point> path = {{0, 0}, {-1, 3}, {40, -9}, {32, 19}, {6, 4}, {-30, -30}, {3, 2}, {50, 25}};
  for (const Tool& t : tools)
    for (int drawOn : {1, 2, 3})
      for (const auto& [w, h] : sizes) {
        ToolSettings s = t.settings;
        s.settingsDrawOn = drawOn;
        s.settingsForegroundColor = 0x2040F0;
        s.settingsPaperColor = 0xC0FFEE;
        s.settingsAlphaLevel = 77;
        const auto tips = buildFreehandTips(t.tool, s);
        ASSERT_TRUE(tips);
        const StrokePaint paint = strokePaint(t.tool, s);
        Planes fast = patterned(w, h), plain = patterned(w, h);
        Stroke stroke = begin(fast, *tips, paint);
        ReferenceStroke reference(plain, *tips, paint);
        for (std::size_t k = 0; k < path.size(); ++k) {
          const Point from = path[k == 0 ? 0 : k - 1], to = path[k];
          // Both sides walk the same segments; the changed boxes are ignored here because only the
          // pixels are compared.
          stroke.segment(fast.colour, fast.alpha, from, to, [](Rect) {});
          walkSegment(from, to, [&](Point p) { reference.dab(plain, p); });
        }
        // The whole bitmaps are compared, so a write anywhere, outside the tip or past a row's
        // end, shows up.
        EXPECT_EQ(fast.colour, plain.colour) << static_cast<int>(t.tool) << " on " << drawOn << " " << w;
        EXPECT_EQ(fast.alpha, plain.alpha) << static_cast<int>(t.tool) << " on " << drawOn << " " << w;
      }
}

TEST(FreehandStroke, ADabReportsOnlyThePixelsInsideTheImage) {
  // A 20 x 20 tip, so a dab at (x, y) spans x - 10 to x + 9.
  const auto tips = buildFreehandTips(FreehandTool::Pen, brush(16));  // 20 x 20
  ASSERT_TRUE(tips);
  struct Case {
    Point at;
    Rect box;
  } cases[] = {
      {{0, 0}, {0, 0, 10, 10}},       {{23, 23}, {13, 13, 11, 11}}, {{12, 0}, {2, 0, 20, 10}},
      {{-9, 5}, {0, 0, 1, 15}},       {{-10, 5}, {}},               {{12, 33}, {2, 23, 20, 1}}, {{12, 34}, {}},
      {{33, 12}, {23, 2, 1, 20}},
  };
  for (const Case& c : cases) {
    Planes p = patterned(24, 24);
    const Planes before = p;
    Stroke stroke = begin(p, *tips, strokePaint(FreehandTool::Pen, brush(16)));
    // The returned box must be exactly the clipped tip, and pixels outside it must not change.
    EXPECT_EQ(fields(stroke.dab(p.colour, p.alpha, c.at)), fields(c.box)) << c.at.x << "," << c.at.y;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const bool inBox = x >= c.box.x && x < c.box.x + c.box.width && y >= c.box.y && y < c.box.y + c.box.height;
        if (!inBox) {
          ASSERT_EQ(p.colour.pixel(x, y), before.colour.pixel(x, y)) << x << "," << y;
          ASSERT_EQ(p.alpha.pixel(x, y), before.alpha.pixel(x, y)) << x << "," << y;
        }
      }
    if (c.box.width == 0) {
      EXPECT_EQ(p.colour, before.colour);
    }
  }
}

TEST(FreehandStroke, ScrubbingAtHalfOpacityStaysAtTheHalfWayBlend) {
  // A thickness-3 pen at opacity 128, painting colour only.
  const ToolSettings s = brush(3, 1, 128);  // black, colour only
  const auto tips = buildFreehandTips(FreehandTool::Pen, s);
  ASSERT_TRUE(tips);
  Planes p = filled(16, 16, makePixel(255, 255, 255), 200);
  Stroke stroke = begin(p, *tips, strokePaint(FreehandTool::Pen, s));
  // Forty passes over the same segment: with colour always blended from the start and capped by
  // cover, the line stays at one half-way blend.
  for (int pass = 0; pass < 40; ++pass) stroke.segment(p.colour, p.alpha, {2, 8}, {13, 8}, [](Rect) {});
  const std::uint8_t half = blend(255, 0, 128);  // 127
  for (int x = 2; x <= 13; ++x) {
    EXPECT_EQ(p.colour.pixel(x, 8), makePixel(half, half, half, 255)) << x;
    EXPECT_EQ(p.alpha.pixel(x, 8), 200u) << x;  // the alpha plane is not drawn on
  }
  // Five rows from the line lies beyond a thickness-3 tip, so this pixel stays white.
  EXPECT_EQ(p.colour.pixel(8, 3), makePixel(255, 255, 255, 255));
}

TEST(FreehandStroke, AlphaBuildsUpWhereDabsOverlapButColourDoesNot) {
  const ToolSettings s = brush(16, 3, 255);
  const auto tips = buildFreehandTips(FreehandTool::SoftBrush, s);
  ASSERT_TRUE(tips);
  // A pixel on the tip's soft edge, weighed m < 255 by both tips.
  const int i = 4, j = 10;
  const unsigned m = tips->alpha.pixel(i, j);
  ASSERT_GT(m, 0u);
  ASSERT_LT(m, 255u);
  Planes p = filled(40, 40, makePixel(255, 255, 255), 0);
  Stroke stroke = begin(p, *tips, strokePaint(FreehandTool::SoftBrush, s));
  const Point at{20, 20};
  const int x = at.x - 10 + i, y = at.y - 10 + j;
  stroke.dab(p.colour, p.alpha, at);
  const PixelValue colourOnce = p.colour.pixel(x, y);
  // One dab moves alpha from 0 by weight m toward 255.
  EXPECT_EQ(p.alpha.pixel(x, y), blend(0, 255, m));
  stroke.dab(p.colour, p.alpha, at);
  // The second dab blends again from the new alpha, so alpha keeps rising, while the colour stays
  // put because its weight was already laid.
  EXPECT_EQ(p.alpha.pixel(x, y), blend(blend(0, 255, m), 255, m));
  EXPECT_EQ(p.colour.pixel(x, y), colourOnce);
  // The white beneath had alpha 0: nothing of it shows in the edge, which is the paint's black.
  EXPECT_EQ(colourOnce, makePixel(0, 0, 0, 255));
}

TEST(FreehandStroke, AlphaOnlyAtLevelZeroMakesThePathTransparentAndKeepsTheColour) {
  ToolSettings s = brush(3, 2);
  // Alpha only, at level 0: the path turns transparent.
  s.settingsAlphaLevel = 0;
  const auto tips = buildFreehandTips(FreehandTool::Pen, s);
  ASSERT_TRUE(tips);
  Planes p = patterned(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) p.alpha.setPixel(x, y, 255);
  const PackedBitmap colourBefore = p.colour;
  Stroke stroke = begin(p, *tips, strokePaint(FreehandTool::Pen, s));
  stroke.segment(p.colour, p.alpha, {1, 1}, {14, 12}, [](Rect) {});
  EXPECT_EQ(p.colour, colourBefore);
  // Every point on the walked path must now have alpha 0.
  walkSegment({1, 1}, {14, 12}, [&](Point q) { EXPECT_EQ(p.alpha.pixel(q.x, q.y), 0u); });
  // (14, 1) is far from the line from (1, 1) to (14, 12), so its alpha stays 255.
  EXPECT_EQ(p.alpha.pixel(14, 1), 255u);
}

TEST(FreehandStroke, TheEraserLaysThePaperColourAndClearsOnlyAtAlphaLevelZero) {
  const PixelValue red = makePixel(200, 0, 0), paper = makePixel(10, 20, 30);
  struct Case {
    int drawOn, alphaLevel;
    PixelValue colour;
    unsigned alpha;
  } cases[] = {
      {3, 255, paper, 255},  // the default: paper, opaque
      {1, 0, paper, 100},    // colour only: the alpha stays
      {2, 0, red, 0},        // alpha only at level 0: transparent, the colour stays
      {3, 0, red, 0},        // erasing to transparency: the paper never tints what is left
  };
  for (const Case& c : cases) {
    // A 32-wide eraser dabbed at the centre of a red plane with alpha 100.
    ToolSettings s = brush(32, c.drawOn);
    s.settingsBrushSoftness = 1;  // a wide core of full weight
    s.settingsPaperColor = paper;
    s.settingsForegroundColor = makePixel(0, 255, 0);
    s.settingsAlphaLevel = c.alphaLevel;
    const auto tips = buildFreehandTips(FreehandTool::Eraser, s);
    ASSERT_TRUE(tips);
    Planes p = filled(32, 32, red, 100);
    Stroke stroke = begin(p, *tips, strokePaint(FreehandTool::Eraser, s));
    stroke.dab(p.colour, p.alpha, {16, 16});  
    EXPECT_EQ(p.colour.pixel(16, 16) & 0xFFFFFFu, c.colour) << c.drawOn;
    EXPECT_EQ(p.alpha.pixel(16, 16), c.alpha) << c.drawOn;
  }
}

// For every tool both tips have the same size, the colour tip never exceeds the alpha tip, and
// their peaks are the fill opacity 128 and 255.
TEST(FreehandStroke, TheTipsShareOneShapeAndTheColourTipPeaksAtTheFillOpacity) {
  for (FreehandTool tool : {FreehandTool::Pen, FreehandTool::SoftBrush, FreehandTool::Eraser}) {
    ToolSettings s = brush(32, 3, 128);
    s.settingsBrushSoftness = 1;
    s.settingsBrushFlat = 30;
    s.settingsBrushAngle = 45;
    const auto tips = buildFreehandTips(tool, s);
    ASSERT_TRUE(tips);
    ASSERT_EQ(tips->colour.width(), tips->alpha.width());
    ASSERT_EQ(tips->colour.height(), tips->alpha.height());
    unsigned colourPeak = 0, alphaPeak = 0;
    for (int y = 0; y < tips->colour.height(); ++y)
      for (int x = 0; x < tips->colour.width(); ++x) {
        colourPeak = std::max(colourPeak, tips->colour.pixel(x, y));
        alphaPeak = std::max(alphaPeak, tips->alpha.pixel(x, y));
        EXPECT_LE(tips->colour.pixel(x, y), tips->alpha.pixel(x, y));
      }
    EXPECT_EQ(colourPeak, 128u);
    EXPECT_EQ(alphaPeak, 255u);
  }
}

// The picked colour is optional: (7, 0) lies in the last column, while x = 8, x = -1 and y = 8 lie
// outside and give none.
TEST(FreehandStroke, TheRightButtonPicksTheColourInsideTheImageOnly) {
  Planes p = filled(8, 8, makePixel(1, 2, 3), 9);
  p.colour.setPixel(7, 0, makePixel(40, 50, 60));
  EXPECT_EQ(pickedColour(p.colour, {7, 0}), makePixel(40, 50, 60));
  for (Point outside : {Point{8, 0}, Point{-1, 3}, Point{2, 8}})
    EXPECT_FALSE(pickedColour(p.colour, outside));
}

TEST(FreehandStroke, RefusesPlanesAndTipsThatDoNotFitAndPlanesThatChangedUnderIt) {
  const auto tips = buildFreehandTips(FreehandTool::Pen, brush(4));
  ASSERT_TRUE(tips);
  const StrokePaint paint;
  Planes p = patterned(16, 16);
  PackedBitmap wide = *PackedBitmap::create(16, 16, 32);
  PackedBitmap smaller = *PackedBitmap::create(8, 16, standardPalette(8), 8);
  // A 32-bit colour plane, an alpha plane of another size and tips of unequal sizes are all
  // refused.
  EXPECT_FALSE(Stroke::begin(wide, p.alpha, *tips, paint));
  EXPECT_FALSE(Stroke::begin(p.colour, smaller, *tips, paint));
  FreehandTips odd{tips->colour, *PackedBitmap::create(3, 3, standardPalette(8), 8)};
  EXPECT_FALSE(Stroke::begin(p.colour, p.alpha, odd, paint));

  Stroke stroke = begin(p, *tips, paint);
  Planes other = patterned(24, 24);
  const Planes untouched = other;
  // A stroke begun on 16 x 16 planes, given 24 x 24 ones, reports an empty box and writes nothing.
  EXPECT_EQ(fields(stroke.dab(other.colour, other.alpha, {5, 5})), fields({}));
  EXPECT_EQ(other.colour, untouched.colour);
  EXPECT_EQ(other.alpha, untouched.alpha);
}

TEST(FreehandStroke, UndoAfterAStrokeGivesBackTheImageExactly) {
  // Slot 5 of the test pattern holds a 32 x 32 image.
  constexpr int kRow = 5;  // 32 x 32
  OpenDocument doc;
  EditSession session(doc);
  IconDocument images;
  images.slots[kRow] = test::patternImage(kRow);
  doc.open(images, "/tmp/stroke.ico", true, false);
  ASSERT_TRUE(session.editRow(kRow));
  const IconImage original = *doc.icon().slots[kRow];

  const ToolSettings s = brush(16);
  const auto tips = buildFreehandTips(FreehandTool::SoftBrush, s);
  ASSERT_TRUE(tips);
  // Each box the segment reports is passed to the session between begin and end, which is what
  // lets undo restore those pixels.
  session.begin();
  auto stroke = Stroke::begin(*doc.colourPlane(), *doc.alphaPlane(), *tips, strokePaint(FreehandTool::SoftBrush, s));
  ASSERT_TRUE(stroke);
  // The segment starts outside the image and crosses most of it.
  stroke->segment(*doc.colourPlane(), *doc.alphaPlane(), {-4, 3}, {30, 28}, [&](Rect box) { session.touched(box); });
  session.end();
  ASSERT_NE(*doc.icon().slots[kRow], original);

  // Undo must give back the slot exactly, both planes included.
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(*doc.icon().slots[kRow], original);
}

}  // namespace
}  // namespace tsl
