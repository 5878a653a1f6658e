/*
 * Tests text measuring, line layout, caret placement and committing text into an image's colour
 * and alpha planes, all with fake glyphs whose widths are set per character. measureText turns
 * glyph widths and spacing percentages into TextMetrics. layOutText splits text into lines by the
 * room given and a justification, and caretBar and placeGlyphs read that layout back. commitText
 * draws the laid-out text into two planes. The layout numbers below follow from the fake: 6 for
 * most letters, 3 for a space, 10 per line, and a 2-pixel margin at the box's right.
 */
#include "paint/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_glyphs.h"
#include "icon/pixel.h"

namespace tsl {
namespace {

// Letters 6 wide, spaces 3, lines 10 tall; E is 7 and its accented form 9.
FakeGlyphs fakeGlyphs() {
  FakeGlyphs g;
  g.widths = {{' ', 3}, {'E', 7}, {0xC9, 9}, {'a', 5}};
  return g;
}

// The defaults measure at 100% character and line spacing with accent folding on; a failed measure
// is reported and replaced by empty metrics so the test goes on.
TextMetrics metrics(FakeGlyphs& glyphs, int charSpacing = 100, int lineSpacing = 100, bool fold = true) {
  const auto m = measureText(glyphs, GlyphFont{}, charSpacing, lineSpacing, fold);
  EXPECT_TRUE(m);
  return m.value_or(TextMetrics{});
}

int lineWidth(std::string_view text, const TextMetrics& m) {
  // Lays the text out in a 1000-wide box, wide enough that short test strings never wrap, and
  // returns the first line's width.
  return layOutText(text, m, 1000, Justification::Left).lines.at(0).width;
}

TEST(TextMeasure, AccentCompensationMeasuresTheBaseLetterButKeepsTheAccentedOne) {
  FakeGlyphs glyphs = fakeGlyphs();
  const TextMetrics folded = metrics(glyphs);
  // When folded, the accented E (9 wide) is measured as a plain E, so "\xC9a" comes to 7 + 5 = 12,
  // the same as "Ea".
  EXPECT_EQ(lineWidth("\xC9" "a", folded), lineWidth("Ea", folded));
  EXPECT_EQ(lineWidth("Ea", folded), 12);
  const auto placed = placeGlyphs(layOutText("\xC9" "a", folded, 100, Justification::Left), "\xC9" "a", folded);
  // Placement still draws the accented glyph, but the 'a' follows at x 7, the base letter's
  // advance.
  EXPECT_EQ(placed, (std::vector<PlacedGlyph>{{0xC9, 0, 0}, {'a', 7, 0}}));

  const TextMetrics typed = metrics(glyphs, 100, 100, false);
  // Without folding the accented glyph's own width counts: 9 + 5 = 14.
  EXPECT_EQ(lineWidth("\xC9" "a", typed), 14);
}

TEST(TextMeasure, FoldingTableCoversItsFiftySevenLetters) {
  const std::string_view from =
      "\xC0\xC5\xC7\xCB\xCC\xD1\xD6\xD8\xDC\xDD\xDF\xE0\xE7\xEB\xEF\xF0\xF1\xF8\xFC\xFD\xFF";
  // The i-th byte of from folds to the i-th letter of to; only a sample of the folded bytes is
  // listed.
  const std::string_view to = "AACEINOOUYBaceionouyy";
  for (std::size_t i = 0; i < from.size(); ++i)
    EXPECT_EQ(foldAccent(static_cast<std::uint8_t>(from[i])), static_cast<std::uint8_t>(to[i])) << i;
  int folded = 0;
  // Counts every byte whose fold differs from the byte itself.
  for (int b = 0; b < 256; ++b) folded += foldAccent(static_cast<std::uint8_t>(b)) != b;
  EXPECT_EQ(folded, 57);
  // These bytes, a plain 'E' among them, map to themselves.
  for (const int kept : {0xC6, 0xD0, 0xD7, 0xDE, 0xE6, 0xF7, 0xFE, int{'E'}, 0x8A}) EXPECT_EQ(foldAccent(static_cast<std::uint8_t>(kept)), kept);
}

TEST(TextMeasure, CharacterAndLineSpacingScaleAdvancesAndLineHeight) {
  struct Case {
    int spacing, e, a, lineHeight;
  };
  // Advances scale and truncate: at 50%, E's 7 gives 3 and a's 5 gives 2; at 200% they give 14 and
  // 10; the line height of 10 scales to 5 and 20.
  for (const Case c : {Case{50, 3, 2, 5}, Case{100, 7, 5, 10}, Case{200, 14, 10, 20}}) {
    FakeGlyphs glyphs = fakeGlyphs();
    const TextMetrics m = metrics(glyphs, c.spacing, c.spacing);
    EXPECT_EQ(m.advance['E'], c.e) << c.spacing;
    EXPECT_EQ(m.advance['a'], c.a) << c.spacing;
    // The accented E takes the plain E's advance because folding is on by default.
    EXPECT_EQ(m.advance[0xC9], c.e) << c.spacing;
    EXPECT_EQ(m.lineHeight, c.lineHeight) << c.spacing;
    // A carriage return takes no room on its line.
    EXPECT_EQ(m.advance['\r'], 0);
  }
  // A garbled settings value is held to the control's range.
  FakeGlyphs glyphs = fakeGlyphs();
  ToolSettings s;
  s.settingsTextFontCharspace = -400;
  s.settingsTextFontLinespace = 9000;
  // Measured straight from ToolSettings rather than from separate percentages.
  const auto held = measureText(glyphs, s);
  ASSERT_TRUE(held);
  // -400 gives E an advance of 3 and 9000 gives a line height of 20, the same as the 50% and 200%
  // results above.
  EXPECT_EQ(held->advance['E'], 3);
  EXPECT_EQ(held->lineHeight, 20);
}

struct LayoutCase {
  const char* name;
  std::string text;
  int room;
  Justification justification;
  std::vector<TextLine> lines;  // first, count, width, x
  // The box width is the widest counted line plus the 2-pixel right margin, e.g. 12 + 2 = 14.
  int width;
};

TEST(TextLayout, WrapsCutsAndJustifiesLines) {
  // Right-justified lines sit at box width less margin less line width, e.g. 26 - 2 - 12 = 12;
  // centred lines sit at half the box width less their own, truncated, e.g. (26 - 12) / 2 = 7 and
  // (26 - 24) / 2 = 1.
  const auto L = Justification::Left, C = Justification::Centre, R = Justification::Right;
  // The letters b to k are 6 wide: "bc de fg" in room 32 keeps "bc de " on one line at 6 + 6 + 3 +
  // 6 + 6 = 27, with the space before the wrap not counted; a cut word takes 3 letters (18) in
  // room 22, because 4 letters (24) would exceed it.
  const std::vector<LayoutCase> cases = {
      {"empty text is one empty line", "", 100, L, {{0, 0, 0, 0}}, 2},
      {"a carriage return at the end adds an empty line", "bc\r", 100, L, {{0, 3, 12, 0}, {3, 0, 0, 0}}, 14},
      {"two returns make an empty line between", "b\r\rc", 100, L, {{0, 2, 6, 0}, {2, 1, 0, 0}, {3, 1, 6, 0}}, 8},
      {"words stay whole while their letters fit; spaces at the wrap are not counted", "bc de fg", 32, L,
       {{0, 6, 27, 0}, {6, 2, 12, 0}}, 29},
      {"the first word that does not fit starts a line", "bc de fg", 28, L,
       {{0, 3, 12, 0}, {3, 3, 12, 0}, {6, 2, 12, 0}}, 14},
      {"a word longer than the box is cut where it exceeds it", "bcdfghjk", 22, L,
       {{0, 3, 18, 0}, {3, 3, 18, 0}, {6, 2, 12, 0}}, 20},
      {"a long word after a short one starts its own line", "x bcdfghjk", 22, L,
       {{0, 2, 6, 0}, {2, 3, 18, 0}, {5, 3, 18, 0}, {8, 2, 12, 0}}, 20},
      {"the cut word's last piece keeps its spaces and the next word", "bcdfg hj", 22, L,
       {{0, 3, 18, 0}, {3, 3, 12, 0}, {6, 2, 12, 0}}, 20},
      {"many spaces before a wrap neither widen the box nor move the next line", "bc            d", 32, R,
       {{0, 14, 12, 0}, {14, 1, 6, 6}}, 14},
      {"wrapped right-justified lines end together", "bc de fg", 28, R,
       {{0, 3, 12, 0}, {3, 3, 12, 0}, {6, 2, 12, 0}}, 14},
      {"wrapped centred lines share the box alike", "bcd e fgh", 24, C,
       {{0, 4, 18, 1}, {4, 2, 6, 7}, {6, 3, 18, 1}}, 20},
      {"spaces typed at the end count only as far as the room goes", "bc            ", 32, L,
       {{0, 14, 30, 0}}, 32},
      {"right justified lines end 2 pixels inside the box", "bc\rbcdf", 100, R, {{0, 3, 12, 12}, {3, 4, 24, 0}}, 26},
      {"centred lines share the room, halves truncated", "bc\rbcdf", 100, C, {{0, 3, 12, 7}, {3, 4, 24, 1}}, 26},
      {"a box with no room still takes a letter per line", "bc", 0, L, {{0, 1, 6, 0}, {1, 1, 6, 0}}, 8},
  };
  FakeGlyphs glyphs = fakeGlyphs();
  const TextMetrics m = metrics(glyphs);
  for (const LayoutCase& c : cases) {
    const TextLayout layout = layOutText(c.text, m, c.room, c.justification);
    EXPECT_EQ(layout.lines, c.lines) << c.name;
    EXPECT_EQ(layout.width, c.width) << c.name;
    // Every line, even an empty one, is 10 tall.
    EXPECT_EQ(layout.height, 10 * static_cast<int>(c.lines.size())) << c.name;
    // Each right-justified line ends exactly the margin short of the box: in a 14-wide box a
    // 6-wide line sits at x 6.
    if (c.justification == R) {
      for (const TextLine& line : layout.lines)
        EXPECT_EQ(layout.width - (line.x + line.width), kTextRightMargin) << c.name;
    }
  }
}

TEST(TextLayout, CaretSitsOnePixelAfterThePenAndStaysInTheBox) {
  FakeGlyphs glyphs = fakeGlyphs();
  const TextMetrics m = metrics(glyphs);
  const std::string text = "bc\rbcdf";
  const TextLayout left = layOutText(text, m, 100, Justification::Left);
  struct Case {
    int caret;
    CaretBar bar;
  };
  // The bar is x, top and height. Caret 1 sits after the 6-wide b at 6 + 1 = 7, and caret 3
  // follows the return and starts line two at (1, 10). At the end of "bcdf" the pen rule would
  // give 25, but the bar is held at 24, inside the 26-wide box; a caret past the text is held to
  // the end.
  for (const Case c : {Case{0, {1, 0, 10}}, Case{1, {7, 0, 10}}, Case{2, {13, 0, 10}}, Case{3, {1, 10, 10}},
                       Case{6, {19, 10, 10}}, Case{7, {24, 10, 10}}, Case{99, {24, 10, 10}}})
    EXPECT_EQ(caretBar(left, text, m, c.caret), c.bar) << c.caret;

  const TextLayout right = layOutText(text, m, 100, Justification::Right);
  // The right-justified first line starts at x 12, so caret 0 is at 13.
  EXPECT_EQ(caretBar(right, text, m, 0), (CaretBar{13, 0, 10}));
  // After a return at the end the caret starts the new empty line.
  const TextLayout open = layOutText("bc\r", m, 100, Justification::Left);
  EXPECT_EQ(caretBar(open, "bc\r", m, 3), (CaretBar{1, 10, 10}));
  // A wrapped line's first letter: the caret goes to the start of the new line.
  const TextLayout wrapped = layOutText("bc de", m, 20, Justification::Left);
  EXPECT_EQ(caretBar(wrapped, "bc de", m, 3), (CaretBar{1, 10, 10}));
}

// The planes a commit works on: 24 x 16, colour (10, 20, 30), alpha 100.
struct Planes {
  // A 24-bit colour plane.
  PackedBitmap colour = *PackedBitmap::create(24, 16, 24);
  // An 8-bit alpha plane of the same size as the colour plane; a plane of another size is refused,
  // as the failure test shows.
  PackedBitmap alpha = *PackedBitmap::create(24, 16, standardPalette(8), 8);
  Planes() {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 24; ++x) {
        colour.setPixel(x, y, makePixel(10, 20, 30));
        alpha.row(y)[x] = 100;
      }
  }
};

// drawOn works as a bit set: 1 paints the colour plane, 2 the alpha plane and 3 both. The colour
// used is the background colour.
ToolSettings commitSettings(int drawOn, int opacity) {
  ToolSettings s;
  s.settingsDrawOn = drawOn;
  s.settingsFillOpacity = opacity;
  s.settingsBackgroundColor = 0x3264C8;  // (200, 100, 50)
  // Alpha value written where the text covers fully.
  s.settingsAlphaLevel = 240;
  return s;
}

// The fake's coverage of "H" (6 wide, 10 tall) with its cell at (3, 2): columns 3-7 full,
// column 8 half, rows 3-10.
int coverageOfH(int x, int y, int grey) {
  if (y < 3 || y > 10 || x < 3 || x > 8) return 0;
  // Column 8 gets half the grey, truncated: 255 / 2 = 127.
  return x == 8 ? grey / 2 : grey;
}

TEST(TextCommit, BlendsFillColourAndAlphaLevelAtTheMasksWeights) {
  for (const int drawOn : {1, 2, 3}) {
    for (const int opacity : {255, 128}) {
      FakeGlyphs glyphs = fakeGlyphs();
      const TextMetrics m = metrics(glyphs);
      const TextLayout layout = layOutText("H", m, 100, Justification::Left);
      Planes p;
      // The glyph's cell is placed at (3, 2) in the planes.
      ASSERT_TRUE(commitText(glyphs, commitSettings(drawOn, opacity), "H", layout, m, p.colour, p.alpha, {3, 2}));
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
          const int coverage = coverageOfH(x, y, 255);
          // Colour weight is coverage scaled by opacity: full coverage at opacity 128 gives 255 *
          // 128 / 255 = 128, and the half column gives 127 * 128 / 255 = 63.
          int c = drawOn & 1 ? coverage * opacity / 255 : 0;
          if (drawOn == 3) c = coverWeight(c, 240, 100);  // weighed by the old alpha
          // Alpha weight is the coverage alone, whatever the opacity.
          const int a = drawOn & 2 ? coverage : 0;
          // Colour moves from (10, 20, 30) toward the background colour by the weight, with 255 as
          // the fourth component.
          ASSERT_EQ(p.colour.pixel(x, y), makePixel(blend(10, 200, c), blend(20, 100, c), blend(30, 50, c), 255))
              << drawOn << " " << opacity << " at " << x << "," << y;
          ASSERT_EQ(p.alpha.row(y)[x], blend(100, 240, a)) << drawOn << " at " << x << "," << y;
        }
    }
  }
}

TEST(TextCommit, FailureOrNothingToDrawLeavesThePlanesAlone) {
  FakeGlyphs glyphs = fakeGlyphs();
  const TextMetrics m = metrics(glyphs);
  // Reference planes that are never drawn on, for comparison.
  const Planes untouched;
  const TextLayout hi = layOutText("Hi", m, 100, Justification::Left);
  {
    Planes p;
    // The fake is made to fail drawing; the planes must then be left as they were.
    glyphs.failDrawing = true;
    EXPECT_FALSE(commitText(glyphs, commitSettings(3, 255), "Hi", hi, m, p.colour, p.alpha, {0, 0}));
    EXPECT_EQ(p.colour, untouched.colour);
    EXPECT_EQ(p.alpha, untouched.alpha);
  }
  glyphs.failDrawing = false;
  // The same planes take the empty text and then text placed at x 40, past the 24-wide image, so
  // one comparison covers both calls.
  Planes p;
  EXPECT_TRUE(commitText(glyphs, commitSettings(3, 255), "", layOutText("", m, 100, Justification::Left), m,
                         p.colour, p.alpha, {0, 0}));
  EXPECT_TRUE(commitText(glyphs, commitSettings(3, 255), "Hi", hi, m, p.colour, p.alpha, {40, 0}));  // off the image
  EXPECT_EQ(p.colour, untouched.colour);
  EXPECT_EQ(p.alpha, untouched.alpha);
  // An 8 by 8 alpha plane does not match the 24 by 16 colour plane, so the commit is refused.
  auto small = *PackedBitmap::create(8, 8, standardPalette(8), 8);
  EXPECT_FALSE(commitText(glyphs, commitSettings(3, 255), "Hi", hi, m, p.colour, small, {0, 0}));
}

TEST(TextCommit, OnlyTextOverTheImageIsDrawnAndTheRestClipped) {
  FakeGlyphs glyphs = fakeGlyphs();
  const TextMetrics m = metrics(glyphs);
  // Two thousand letters, one per line: only the lines over the 16 rows are drawn.
  const std::string tall(2000, 'H');
  // Room 0 puts one letter per line, which gives 2000 lines of 10 pixels each.
  const TextLayout column = layOutText(tall, m, 0, Justification::Left);
  Planes p;
  ASSERT_TRUE(commitText(glyphs, commitSettings(3, 255), tall, column, m, p.colour, p.alpha, {2, 1}));
  // Only the lines crossing the 16 rows are drawn, however long the column is.
  EXPECT_LE(glyphs.drawn, 3);
  // At offset (2, 1) the first H covers rows 2 to 9 from column 2 on, so (2, 2) gets the full
  // alpha level of 240.
  EXPECT_EQ(p.alpha.row(2)[2], 240);
  EXPECT_EQ(p.alpha.row(12)[2], 240);  // the second line, cut at the bottom

  const TextLayout layout = layOutText("HHHH\rHH", m, 1000, Justification::Left);
  // One position pushes the text past the bottom-right corner and the other starts it above and to
  // the left of the image; in both cases some pixels must still change.
  for (const Point at : {Point{20, 12}, Point{-10, -8}}) {
    Planes q;
    ASSERT_TRUE(commitText(glyphs, commitSettings(3, 255), "HHHH\rHH", layout, m, q.colour, q.alpha, at));
    int changed = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 24; ++x) changed += q.alpha.row(y)[x] != 100;
    EXPECT_GT(changed, 0) << at.x;
  }
}

}  // namespace
}  // namespace tsl
