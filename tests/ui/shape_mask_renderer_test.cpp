/*
 * Checks PainterShapeRenderer, which paints rectangles, ellipses, lines, polygons and glyphs into
 * greyscale masks. The Renderer fixture calls startUp before each test and shutDown after it,
 * since the renderer answers only between the two. Each result tests false when a request is
 * refused, and is read through * and compared pixel by pixel or as art::rows pictures. One test
 * goes through commitBoxShape to check where a shape lands in a real image.
 */
#include "ui/shape_mask_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "paint/mask_art.h"
#include "paint/shape_commit.h"

namespace tsl {
namespace {

class Renderer : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(renderer.startUp()); }
  void TearDown() override { renderer.shutDown(); }
  PainterShapeRenderer renderer;
};

// The arguments are the canvas width, height and anti-alias flag, then the box's left, top, right
// and bottom, the outline thickness, the interior grey and the outline grey; kNoGrey leaves that
// part out.
BoxShapeRequest box(int w, int h, bool aa, int l, int t, int r, int b, int thickness, int interior, int outline) {
  BoxShapeRequest q;
  q.canvas = {w, h, aa};
  q.left = l, q.top = t, q.right = r, q.bottom = b;
  q.thickness = thickness, q.interiorGrey = interior, q.outlineGrey = outline;
  return q;
}

TEST(RendererLife, AnswersOnlyBetweenStartUpAndShutDown) {
  PainterShapeRenderer r;
  const auto q = box(8, 8, false, 1, 1, 6, 6, 1, kNoGrey, 255);
  // Before startUp and after shutDown every call is refused, measureGlyph included.
  EXPECT_FALSE(r.rectangle(q));
  ASSERT_TRUE(r.startUp());
  EXPECT_TRUE(r.rectangle(q));
  r.shutDown();
  EXPECT_FALSE(r.rectangle(q));
  EXPECT_FALSE(r.measureGlyph({"DejaVu Sans", 12}, 'A'));
}

TEST_F(Renderer, RefusesMasksItCannotMake) {
  // Refused in turn: a canvas of width 0, a side above kMaxBitmapSide, a grey of 256, a negative
  // thickness, a line of thickness 0 and a polygon with no points.
  EXPECT_FALSE(renderer.rectangle(box(0, 8, false, 1, 1, 6, 6, 1, kNoGrey, 255)));
  EXPECT_FALSE(renderer.ellipse(box(kMaxBitmapSide + 1, 8, false, 1, 1, 6, 6, 1, kNoGrey, 255)));
  EXPECT_FALSE(renderer.rectangle(box(8, 8, false, 1, 1, 6, 6, 1, kNoGrey, 256)));
  EXPECT_FALSE(renderer.rectangle(box(8, 8, false, 1, 1, 6, 6, -1, 255, kNoGrey)));
  EXPECT_FALSE(renderer.line({{8, 8, false}, {1, 1}, {5, 5}, 0, 255}));
  EXPECT_FALSE(renderer.polygon({{8, 8, false}, {}, 1, 255, kNoGrey}));
}

// The rectangle's contract: a one-pixel outline in image box (5, 6)-(9, 9), unaliased, lies
// exactly on that box's border pixels, through the commit's mask origin.
TEST_F(Renderer, OnePixelRectangleOutlineLandsExactly) {
  auto colour = *PackedBitmap::create(12, 11, 24);
  auto alpha = *PackedBitmap::create(12, 11, standardPalette(8), 8);
  ToolSettings s;
  s.fillMode = 0, s.settingsLineThickness = 1, s.settingsAntiAlias = 0, s.settingsDrawOn = 2;
  ASSERT_TRUE(commitBoxShape(renderer, BoxShape::Rectangle, {5, 6, 9, 9}, s, colour, alpha));
  // The box's right and bottom are exclusive: (5, 6)-(9, 9) covers columns 5 to 8 and rows 6 to 8,
  // so the outline is 4 wide and 3 tall, with the two middle pixels of row 7 left empty.
  EXPECT_EQ(art::rows(alpha), (std::vector<std::string>{
                                  "............",
                                  "............",
                                  "............",
                                  "............",
                                  "............",
                                  "............",
                                  ".....####...",
                                  ".....#..#...",
                                  ".....####...",
                                  "............",
                                  "............",
                              }));
}

TEST_F(Renderer, GreyIsTheFullWeight) {
  // The interior alone, anti-aliased, covers columns and rows 1 to 4 at the requested 128.
  const auto m = renderer.rectangle(box(6, 6, true, 1, 1, 5, 5, 0, 128, kNoGrey));
  ASSERT_TRUE(m);
  EXPECT_EQ(art::rows(*m, 128), (std::vector<std::string>{"......", ".####.", ".####.", ".####.", ".####.", "......"}));
}

// The decision on outline and interior: requested apart, they neither overlap nor leave a gap,
// anti-aliased or not, for every shape.
TEST_F(Renderer, OutlineAndInteriorTileTheShape) {
  for (bool aa : {false, true}) {
    for (int thickness : {1, 3}) {
      SCOPED_TRACE(testing::Message() << "aa " << aa << " LT " << thickness);
      for (bool ellipse : {false, true}) {
        // The same box is drawn three times: outline only, interior only, and with thickness 0 as
        // the whole fill that their sum is compared against.
        auto q = box(40, 30, aa, 4, 4, 35, 24, thickness, kNoGrey, 255);
        auto render = [&](const BoxShapeRequest& r) { return ellipse ? renderer.ellipse(r) : renderer.rectangle(r); };
        const auto outline = render(q);
        q.outlineGrey = kNoGrey, q.interiorGrey = 255;
        const auto interior = render(q);
        q.thickness = 0;
        const auto whole = render(q);
        ASSERT_TRUE(outline && interior && whole);
        for (int y = 0; y < 30; ++y)
          for (int x = 0; x < 40; ++x) {
            const int o = outline->row(y)[x], f = interior->row(y)[x], w = whole->row(y)[x];
            // Outline plus interior must equal the whole exactly when unaliased; with
            // anti-aliasing they may differ by up to 3 at each pixel.
            ASSERT_LE(std::abs(o + f - w), aa ? 3 : 0) << (ellipse ? "ellipse" : "rectangle") << " at " << x << "," << y;
          }
      }
      // A polygon has no whole fill to compare against, so the check is split in two: the sum
      // never passes full weight, which rules out overlap, and along row 10 it reaches full
      // weight, which rules out a gap.
      PolygonRequest p{{40, 30, aa}, {{5, 5}, {34, 8}, {20, 25}}, thickness, kNoGrey, 255};
      const auto outline = renderer.polygon(p);
      p.outlineGrey = kNoGrey, p.interiorGrey = 255;
      const auto interior = renderer.polygon(p);
      ASSERT_TRUE(outline && interior);
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
          const int o = outline->row(y)[x], f = interior->row(y)[x];
          ASSERT_LE(o + f, 255 + (aa ? 3 : 0)) << "polygon overlap at " << x << "," << y;
        }
      // No gap along a line through the middle of the triangle.
      for (int x = 12; x <= 27; ++x)
        ASSERT_GE(outline->row(10)[x] + interior->row(10)[x], aa ? 252 : 255) << "polygon gap at " << x;
    }
  }
}

TEST_F(Renderer, LinesCoverTheirEndPixels) {
  struct Case {
    Point from, to;
    int thickness;
    bool aa;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {{1, 1}, {4, 1}, 1, false, {"......", ".####.", "......", "......", "......"}},
      {{1, 1}, {4, 4}, 1, false, {"......", ".#....", "..#...", "...#..", "....#."}},
      {{4, 0}, {0, 2}, 1, false, {"....#.", "..##..", "##....", "......", "......"}},
      {{1, 2}, {4, 2}, 3, false, {"......", ".####.", ".####.", ".####.", "......"}},
      {{1, 2}, {4, 2}, 3, true, {"......", ".####.", ".####.", ".####.", "......"}},
      {{2, 2}, {2, 2}, 1, false, {"......", "......", "..#...", "......", "......"}},
      {{2, 2}, {2, 2}, 3, true, {"......", ".###..", ".###..", ".###..", "......"}},
  };
  for (const Case& c : cases) {
    // On a 6 by 5 canvas both end points are drawn: (1, 1)-(4, 1) marks four pixels, thickness 3
    // adds a row on each side, and a zero-length line still marks its point, as a 3 by 3 square
    // when thick.
    const auto m = renderer.line({{6, 5, c.aa}, c.from, c.to, c.thickness, 255});
    ASSERT_TRUE(m);
    EXPECT_EQ(art::rows(*m), c.rows) << c.from.x << "," << c.from.y << " - " << c.to.x << "," << c.to.y;
  }
}

TEST_F(Renderer, GlyphsMeasureAndDraw) {
  const GlyphFont font{"DejaVu Sans", 20, false, false, false};
  const auto w = renderer.measureGlyph(font, 'W'), i = renderer.measureGlyph(font, 'i');
  const auto height = renderer.fontHeight(font);
  ASSERT_TRUE(w && i && height);
  EXPECT_GT(*w, *i);
  EXPECT_GE(*height, 20);
  GlyphFont bold = font;
  bold.bold = true;
  // Bold never makes a glyph narrower.
  EXPECT_GE(*renderer.measureGlyph(bold, 'W'), *w);

  auto mask = art::blank(60, 40);
  ASSERT_TRUE(renderer.drawGlyph(font, 'X', mask, 10, 5, 200));
  int top = 99, bottom = -1, left = 99, right = -1, peak = 0;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (const int v = mask.row(y)[x]) {
        top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
        peak = std::max(peak, v);
      }
  // The ink peaks at exactly the grey asked for, stays within rows 5 to 5 + height - 1, and stays
  // within the glyph's width from x 10, with 2 pixels of slack on each side.
  EXPECT_EQ(peak, 200);
  EXPECT_GE(top, 5);
  EXPECT_LT(bottom, 5 + *height);
  EXPECT_GE(left, 10 - 2);
  EXPECT_LE(right, 10 + *renderer.measureGlyph(font, 'X') + 2);
  // A second glyph never lowers what is there; a glyph off the mask is clipped.
  const auto before = mask;
  // A faint second glyph drawn over the first must not lower any pixel already set.
  ASSERT_TRUE(renderer.drawGlyph(font, 'O', mask, 14, 5, 10));
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) ASSERT_GE(mask.row(y)[x], before.row(y)[x]);
  // Drawn far off the mask, the glyph is clipped and the call still succeeds.
  EXPECT_TRUE(renderer.drawGlyph(font, 'M', mask, -1000, 1000000, 255));

  auto wrongDepth = *PackedBitmap::create(10, 10, 24);
  // A 24-bit bitmap is refused as a glyph target, and a font of size 0 cannot be measured.
  EXPECT_FALSE(renderer.drawGlyph(font, 'X', wrongDepth, 0, 0, 255));
  EXPECT_FALSE(renderer.measureGlyph({"DejaVu Sans", 0}, 'X'));
}

}  // namespace
}  // namespace tsl
