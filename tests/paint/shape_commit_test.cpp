/*
 * Checks commitBoxShape, commitLine, commitPolygon and blendShapeMasks against a FakeShapeRenderer
 * that records each mask request and can be set to fail at a given request. Each test fills a
 * 24-bit colour plane and an 8-bit alpha plane with known values, then commits a shape. It then
 * checks which masks were asked for, in what order, and on what canvas and coordinates. It also
 * checks how each pixel of the planes changed. A commit must leave the planes as they were when
 * any render fails, and must ask for nothing when the shape misses the image. The blend is checked
 * against a pixel-by-pixel reference.
 */
#include "paint/shape_commit.h"

#include <gtest/gtest.h>

#include <random>

#include "paint/fake_shape_renderer.h"

namespace tsl {
namespace {

using test::FakeShapeRenderer;

// Four distinct colours, so a pixel's colour shows which ink reached it.
constexpr PixelValue kOld = 0x404040, kPaint = 0x0000FF, kFill = 0x00FF00, kPaper = 0xFF0000;
// Neither 0 nor 255, so an untouched alpha pixel can be told apart from a painted one.
constexpr int kOldAlpha = 100;

struct Planes {
  PackedBitmap colour, alpha;
  explicit Planes(int w = 32, int h = 24)
      : colour(*PackedBitmap::create(w, h, 24)), alpha(*PackedBitmap::create(w, h, standardPalette(8), 8)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) colour.setPixel(x, y, kOld), alpha.setPixel(x, y, kOldAlpha);
  }
  // Only the low 24 bits are compared, so whatever the top byte holds is ignored.
  PixelValue at(int x, int y) const { return colour.pixel(x, y) & 0xFFFFFFu; }
  int alphaAt(int x, int y) const { return static_cast<int>(alpha.pixel(x, y)); }
};

// Full opacity and alpha level with draw-on 3 write both planes at full strength; the later test
// uses 1 for colour only and 2 for alpha only.
ToolSettings shapeSettings(int fillMode, int outline, int thickness) {
  ToolSettings s;
  s.settingsForegroundColor = kPaint, s.settingsBackgroundColor = kFill, s.settingsPaperColor = kPaper;
  s.fillMode = fillMode, s.settingsOutlineEnable = outline, s.settingsLineThickness = thickness;
  s.settingsAntiAlias = 0, s.settingsFillOpacity = 255, s.settingsAlphaLevel = 255, s.settingsDrawOn = 3;
  return s;
}

const BoxShapeRequest& boxRequest(const FakeShapeRenderer& r, std::size_t i) {
  // at() and std::get throw on a missing or wrongly typed request, so the test fails instead of
  // reading bad memory.
  return std::get<BoxShapeRequest>(r.requests.at(i));
}

TEST(ShapeCommit, MasksAskedForByFillModeAndOutline) {
  struct Case {
    int fillMode, outline, thickness;
    bool wantsOutline, wantsFill;
    int fillThickness;
  };
  const Case cases[] = {
      {0, 1, 2, true, false, 0},  // Hollow
      {0, 0, 2, true, false, 0},  // Hollow with the outline off still outlines
      {1, 1, 2, true, true, 2},   // Fill, the interior inside the outline
      {1, 0, 3, false, true, 0},  // Fill without outline: the whole shape is interior
      {2, 1, 5, true, true, 5},   // Paper
      {2, 0, 1, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.fillMode << " outline " << c.outline);
    FakeShapeRenderer r;
    Planes p;
    ASSERT_TRUE(commitBoxShape(r, BoxShape::Rectangle, {10, 10, 20, 15}, shapeSettings(c.fillMode, c.outline, c.thickness),
                               p.colour, p.alpha));
    // Converting each bool to size_t gives 0 or 1, so the expected count is 0 to 2. The outline
    // request comes first when there is one.
    ASSERT_EQ(r.requests.size(), std::size_t{c.wantsOutline} + std::size_t{c.wantsFill});
    std::size_t i = 0;
    if (c.wantsOutline) {
      const BoxShapeRequest& o = boxRequest(r, i++);
      EXPECT_EQ(o.thickness, c.thickness);
      EXPECT_EQ(o.outlineGrey, 255);
      EXPECT_EQ(o.interiorGrey, kNoGrey);
    }
    if (c.wantsFill) {
      const BoxShapeRequest& f = boxRequest(r, i++);
      // With the outline on, the fill pass gets the outline thickness so its interior starts
      // inside the outline. Without the outline it gets 0 and covers the whole shape.
      EXPECT_EQ(f.thickness, c.fillThickness);
      EXPECT_EQ(f.interiorGrey, 255);
      EXPECT_EQ(f.outlineGrey, kNoGrey);
    }
  }
}

TEST(ShapeCommit, MaskOriginKeepsAFourPixelMargin) {
  FakeShapeRenderer r;
  Planes p;
  ASSERT_TRUE(commitBoxShape(r, BoxShape::Ellipse, {10, 10, 20, 15}, shapeSettings(0, 1, 1), p.colour, p.alpha));
  const BoxShapeRequest& o = boxRequest(r, 0);
  // The box {10, 10, 20, 15} is 10 by 5. A margin of 4 on each side gives a canvas of 18 by 13,
  // with its origin at (6, 6).
  EXPECT_EQ(o.canvas.width, 18);
  EXPECT_EQ(o.canvas.height, 13);
  // Box corners are shifted by that origin: 10 - 6 = 4, 20 - 6 = 14, 15 - 6 = 9.
  EXPECT_EQ((std::array{o.left, o.top, o.right, o.bottom}), (std::array{4, 4, 14, 9}));
  // A box given from its far corner is the same box.
  FakeShapeRenderer back;
  // The same corners given far corner first are normalised to the same box.
  ASSERT_TRUE(commitBoxShape(back, BoxShape::Ellipse, {20, 15, 10, 10}, shapeSettings(0, 1, 1), p.colour, p.alpha));
  const BoxShapeRequest& b = boxRequest(back, 0);
  EXPECT_EQ((std::array{b.left, b.top, b.right, b.bottom}), (std::array{4, 4, 14, 9}));
}

// Colour and alpha of every pixel, as text: '.' untouched, 'o' paint colour, 'f' fill colour.
std::vector<std::string> picture(const Planes& p) {
  std::vector<std::string> rows;
  for (int y = 0; y < p.colour.height(); ++y) {
    std::string row;
    for (int x = 0; x < p.colour.width(); ++x) {
      const PixelValue c = p.at(x, y);
      const int a = p.alphaAt(x, y);
      // '?' marks any other colour and alpha pair, such as a partial blend or a colour written
      // with the wrong alpha.
      row += c == kOld && a == kOldAlpha ? '.' : c == kPaint && a == 255 ? 'o' : c == kFill && a == 255 ? 'f' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ShapeCommit, OutlineAndInteriorPixels) {
  struct Case {
    int fillMode, outline, thickness;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {1, 0, 3, {"......", ".ffff.", ".ffff.", ".ffff.", "......"}},  // only the interior
      {0, 0, 1, {"......", ".oooo.", ".o..o.", ".oooo.", "......"}},  // Hollow, outline off
      {1, 1, 1, {"......", ".oooo.", ".offo.", ".oooo.", "......"}},
      {1, 1, 2, {"......", ".oooo.", ".oooo.", ".oooo.", "......"}},  // nothing left inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.fillMode << " outline " << c.outline << " LT " << c.thickness);
    FakeShapeRenderer r;
    Planes p(6, 5);
    ASSERT_TRUE(commitBoxShape(r, BoxShape::Rectangle, {1, 1, 5, 4}, shapeSettings(c.fillMode, c.outline, c.thickness),
                               p.colour, p.alpha));
    EXPECT_EQ(picture(p), c.rows);
  }
}

TEST(ShapeCommit, PaperModeOpacityAndTheDrawOnPlanes) {
  {  // Paper fills with the paper colour.
    FakeShapeRenderer r;
    Planes p(4, 4);
    ASSERT_TRUE(commitBoxShape(r, BoxShape::Rectangle, {0, 0, 4, 4}, shapeSettings(2, 0, 1), p.colour, p.alpha));
    // Fill mode 2 takes the paper colour in place of the background colour.
    EXPECT_EQ(p.at(2, 2), kPaper);
  }
  {  // Colour only: the alpha plane stays; half opacity blends half-way, alpha is not weakened.
    FakeShapeRenderer r;
    Planes p(4, 4);
    ToolSettings s = shapeSettings(1, 0, 1);
    s.settingsDrawOn = 1, s.settingsFillOpacity = 128;
    // A white fill makes all three channels blend the same way from 0x40.
    s.settingsBackgroundColor = 0xFFFFFF;
    ASSERT_TRUE(commitBoxShape(r, BoxShape::Rectangle, {0, 0, 4, 4}, s, p.colour, p.alpha));
    EXPECT_EQ(p.at(1, 1), makePixel(blend(0x40, 0xFF, 128), blend(0x40, 0xFF, 128), blend(0x40, 0xFF, 128)));
    EXPECT_EQ(p.alphaAt(1, 1), kOldAlpha);
  }
  {  // Alpha only, at the alpha level, whatever the opacity: the colour plane stays.
    FakeShapeRenderer r;
    Planes p(4, 4);
    ToolSettings s = shapeSettings(1, 0, 1);
    s.settingsDrawOn = 2, s.settingsAlphaLevel = 30, s.settingsFillOpacity = 10;
    ASSERT_TRUE(commitBoxShape(r, BoxShape::Rectangle, {0, 0, 4, 4}, s, p.colour, p.alpha));
    EXPECT_EQ(p.at(1, 1), kOld);
    // The alpha is set to the alpha level of 30 even at fill opacity 10, so opacity does not
    // weaken the alpha plane.
    EXPECT_EQ(p.alphaAt(1, 1), 30);
  }
}

TEST(ShapeCommit, RendererFailureLeavesThePlanes) {
  // failAt 0 fails the outline request. failAt 1 fails the fill after the outline has succeeded,
  // and the planes must still be unchanged, so nothing may be written until every mask has
  // rendered.
  for (int failAt : {0, 1}) {
    FakeShapeRenderer r;
    r.failAt = failAt;
    Planes p;
    const Planes before;
    EXPECT_FALSE(commitBoxShape(r, BoxShape::Rectangle, {2, 2, 20, 20}, shapeSettings(1, 1, 2), p.colour, p.alpha));
    EXPECT_EQ(p.colour, before.colour);
    EXPECT_EQ(p.alpha, before.alpha);
  }
  FakeShapeRenderer r;
  r.failAt = 0;
  Planes p;
  EXPECT_FALSE(commitLine(r, {1, 1}, {9, 9}, shapeSettings(1, 1, 2), p.colour, p.alpha));
  EXPECT_EQ(p.colour, Planes().colour);
  r.requests.clear();
  const std::vector<Point> corners{{1, 1}, {9, 1}, {5, 8}};
  EXPECT_FALSE(commitPolygon(r, corners, shapeSettings(1, 1, 2), p.colour, p.alpha));
  EXPECT_EQ(p.colour, Planes().colour);
}

TEST(ShapeCommit, ShapesPastTheEdgeOnlyRenderTheImagePart) {
  FakeShapeRenderer r;
  Planes p(32, 24);
  ASSERT_TRUE(commitBoxShape(r, BoxShape::Rectangle, {-50, 20, 1000, 4000}, shapeSettings(1, 1, 1), p.colour, p.alpha));
  const BoxShapeRequest& o = boxRequest(r, 0);
  // Clipped to the image: x runs over all 32 columns, and y runs from 20 - 4 = 16 to the bottom,
  // giving 8 rows. The margin is kept only where the image has room.
  EXPECT_EQ(o.canvas.width, 32);
  EXPECT_EQ(o.canvas.height, 24 - 16);
  // The shape keeps its unclipped coordinates shifted by the canvas origin (0, 16): 20 - 16 = 4
  // and 4000 - 16 = 3984.
  EXPECT_EQ((std::array{o.left, o.top, o.right, o.bottom}), (std::array{-50, 4, 1000, 3984}));
  // The top edge of the outline is in; the rest of the box is filled.
  EXPECT_EQ(p.at(5, 20), kPaint);
  EXPECT_EQ(p.at(5, 21), kFill);
  EXPECT_EQ(p.at(5, 19), kOld);

  // Entirely outside: nothing asked, nothing changed.
  FakeShapeRenderer none;
  Planes q;
  // A shape wholly outside the image counts as success with no request made.
  EXPECT_TRUE(commitBoxShape(none, BoxShape::Ellipse, {40, 0, 60, 10}, shapeSettings(1, 1, 1), q.colour, q.alpha));
  EXPECT_TRUE(commitLine(none, {-30, -30}, {-10, -20}, shapeSettings(1, 1, 4), q.colour, q.alpha));
  EXPECT_TRUE(none.requests.empty());
  EXPECT_EQ(q.colour, Planes().colour);
  // A far-away drag does not overflow.
  EXPECT_TRUE(commitBoxShape(none, BoxShape::Ellipse, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, shapeSettings(1, 1, 1),
                             q.colour, q.alpha));
}

TEST(ShapeCommit, LineMaskAroundItsEndsInThePaintColour) {
  FakeShapeRenderer r;
  Planes p(40, 30);
  ToolSettings s = shapeSettings(1, 0, 3);  // fill mode and outline do not matter to a line
  // The margin is LT + 4 = 7, so the canvas origin is (12 - 7, 12 - 7) = (5, 5). The ends (20, 14)
  // and (12, 12) become (15, 9) and (7, 7), and a single line request is made.
  ASSERT_TRUE(commitLine(r, {20, 14}, {12, 12}, s, p.colour, p.alpha));
  ASSERT_EQ(r.requests.size(), 1u);
  const LineRequest& l = std::get<LineRequest>(r.requests[0]);
  // LT + 4 around the ends' box (12, 12)-(21, 15).
  EXPECT_EQ(l.canvas.width, 9 + 14);
  EXPECT_EQ(l.canvas.height, 3 + 14);
  EXPECT_EQ(l.from, (Point{15, 9}));
  EXPECT_EQ(l.to, (Point{7, 7}));
  EXPECT_EQ(l.thickness, 3);
  // The line is painted in the foreground colour even though the fill mode is 1.
  EXPECT_EQ(p.at(12, 12), kPaint);
  EXPECT_EQ(p.at(20, 14), kPaint);
  EXPECT_EQ(p.at(11, 12), kOld);
}

TEST(ShapeCommit, PolygonPassesShareOneGrid) {
  FakeShapeRenderer r;
  Planes p(40, 30);
  const std::vector<Point> corners{{10, 8}, {30, 12}, {18, 25}};
  ASSERT_TRUE(commitPolygon(r, corners, shapeSettings(1, 1, 4), p.colour, p.alpha));
  ASSERT_EQ(r.requests.size(), 2u);
  const auto& o = std::get<PolygonRequest>(r.requests[0]);
  const auto& f = std::get<PolygonRequest>(r.requests[1]);
  // Both passes get the same corners and canvas, so their masks line up pixel for pixel.
  EXPECT_EQ(o.corners, f.corners);
  EXPECT_EQ(o.canvas.width, f.canvas.width);
  // The margin is LT + 4 = 8, and the origin is (10 - 8, 8 - 8) = (2, 0), which maps the corner
  // (10, 8) to (8, 8).
  EXPECT_EQ(o.corners[0], (Point{8, 8}));  // LT + 4 left of and above the leftmost, topmost corner
  EXPECT_EQ(o.thickness, 4);
  EXPECT_EQ(f.thickness, 4);
  EXPECT_EQ(o.outlineGrey, 255);
  EXPECT_EQ(f.interiorGrey, 255);
}

// Where an anti-aliased interior meets the outline, the two together cover the pixel fully.
TEST(BlendShapeMasks, NoSeamBetweenInteriorAndOutline) {
  // One black, fully transparent pixel, so any shortfall in coverage shows up as darker red and
  // lower alpha.
  Planes p(1, 1);
  p.colour.setPixel(0, 0, 0x000000);
  p.alpha.setPixel(0, 0, 0);
  auto interior = *PackedBitmap::create(1, 1, standardPalette(8), 8);
  auto outline = interior;
  interior.row(0)[0] = 100, outline.row(0)[0] = 155;
  // Following the reference below, the interior of 100 is rescaled by 255 / (255 - 155) to 255,
  // then the outline of 155 goes over it. The pixel ends near full, with 253 allowing for
  // rounding.
  blendShapeMasks(p.colour, p.alpha, {0, 0}, &interior, &outline, {0xFFFFFF, 0xFFFFFF, 255, 255, 3});
  EXPECT_GE(redOf(p.colour.pixel(0, 0)), 253);
  EXPECT_GE(p.alphaAt(0, 0), 253);
}

// The row walk against a pixel-by-pixel reference, with masks hanging over every edge.
TEST(BlendShapeMasks, MatchesAPlainReference) {
  // A fixed seed makes every run see the same noise.
  std::mt19937 random(7);
  auto noise = [&](PackedBitmap& b) {
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x)
        b.setPixel(x, y, b.bitCount() == 8 ? random() % 256 : random() & 0xFFFFFF);
  };
  const ShapeInk ink{0x123456, 0xABCDEF, 200, 77, 3};
  // The 9 by 6 masks overhang the 13 by 11 planes: top-left, right, top and right, left and
  // bottom.
  for (Point origin : {Point{-3, -2}, Point{5, 4}, Point{9, -1}, Point{-4, 7}}) {
    Planes p(13, 11);
    noise(p.colour), noise(p.alpha);
    auto interior = *PackedBitmap::create(9, 6, standardPalette(8), 8);
    auto outline = interior;
    noise(interior), noise(outline);
    Planes expected = p;
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 9; ++i) {
        const int x = origin.x + i, y = origin.y + j;
        if (x < 0 || y < 0 || x >= 13 || y >= 11) continue;
        const unsigned o = outline.pixel(i, j);
        unsigned f = interior.pixel(i, j);
        // The interior is scaled up to fill what the outline leaves; an outline of 255 drops it.
        // For example, f = 100 and o = 155 gives min(255, 25500 / 100) = 255.
        if (f && o) f = o == 255 ? 0 : std::min(255u, f * 255 / (255 - o));
        PixelValue c = expected.colour.pixel(x, y);
        unsigned a = expected.alpha.pixel(x, y);
        // Fill goes first, then outline, each blended onto the previous result. The alpha is
        // updated between them, so the outline's weight sees the alpha the fill left.
        for (auto [m, ink_colour] : {std::pair{f, ink.fillColour}, std::pair{o, ink.outlineColour}}) {
          // The mask is scaled by the ink's 200 over 255, so a full mask weighs 200.
          const unsigned w = coverWeight(m * 200 / 255, 77, a);
          c = makePixel(blend(redOf(c), redOf(ink_colour), w), blend(greenOf(c), greenOf(ink_colour), w),
                        blend(blueOf(c), blueOf(ink_colour), w));
          // The alpha moves toward 77 by the unscaled mask value.
          a = blend(a, 77, m);
        }
        expected.colour.setPixel(x, y, c);
        expected.alpha.setPixel(x, y, a);
      }
    blendShapeMasks(p.colour, p.alpha, origin, &interior, &outline, ink);
    EXPECT_EQ(p.colour, expected.colour) << origin.x << "," << origin.y;
    EXPECT_EQ(p.alpha, expected.alpha) << origin.x << "," << origin.y;
  }
}

}  // namespace
}  // namespace tsl
