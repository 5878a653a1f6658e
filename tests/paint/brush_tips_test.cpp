#include "paint/brush_tips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mask_art.h"
#include "paint/filled_shapes.h"
#include "transform/flip_rotate.h"

namespace tsl {
namespace {

using Rows = std::vector<std::string>;

ToolSettings brush(int thickness, int shape = 0, int flat = 0, int angle = 0) {
  ToolSettings s;
  s.settingsBrushThickness = thickness;
  s.settingsBrushShape = shape;
  s.settingsBrushFlat = flat;
  s.settingsBrushAngle = angle;
  return s;
}

// A (t + 4) square mask with rows and columns first ... last of `fill` set.
Rows square(int side, int first, int lastColumn, int firstRow, int lastRow) {
  Rows out(side, std::string(side, '.'));
  for (int y = firstRow; y <= lastRow; ++y)
    for (int x = first; x <= lastColumn; ++x) out[y][x] = '#';
  return out;
}

TEST(PenTip, ThinTipsAreFilledRectanglesAndThreeRoundIsAnEllipse) {
  for (int shape : {0, 1}) {
    const auto one = buildPenTip(brush(1, shape, 0, 30), 0, 255);
    const auto two = buildPenTip(brush(2, shape, 0, 30), 0, 255);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(art::rows(*one), square(5, 2, 2, 2, 2));  // the single pixel, never turned
    EXPECT_EQ(art::rows(*two), square(6, 2, 3, 2, 3));
  }
  const auto round = buildPenTip(brush(3, 0), 0, 255);
  ASSERT_TRUE(round);
  EXPECT_EQ(art::rows(*round), (Rows{".......", ".......", "...#...", "..###..", "...#...", ".......", "......."}));
  const auto squareTip = buildPenTip(brush(3, 1), 0, 255);
  EXPECT_EQ(art::rows(*squareTip), square(7, 2, 4, 2, 4));
}

TEST(PenTip, FlatnessSqueezesTheShapeBoxAndTheAngleTurnsIt) {
  // h = 19, hf = 9, off = 5: the box (2, 7)-(19, 14) covers columns 2-17 and rows 7-12.
  const auto flat = buildPenTip(brush(16, 1, 50), 0, 255);
  ASSERT_TRUE(flat);
  EXPECT_EQ(art::rows(*flat), square(20, 2, 17, 7, 12));

  PackedBitmap round = art::blank(20, 20);
  fillEllipse(round, 2, 7, 19, 14, 200);
  EXPECT_EQ(buildPenTip(brush(16, 0, 50), 0, 200), round);

  // A quarter turn counter-clockwise stands the bar up.
  const auto upright = buildPenTip(brush(16, 1, 50, 90), 0, 255);
  ASSERT_TRUE(upright);
  EXPECT_EQ(art::rows(*upright), square(20, 7, 12, 2, 17));

  // Any other angle grows the tip to hold the turned bar, on the background value.
  const auto turned = buildPenTip(brush(16, 1, 50, 30), 7, 255);
  const auto expected = rotate(*buildPenTip(brush(16, 1, 50), 7, 255), 30.0f, 7, false);
  ASSERT_TRUE(turned && expected);
  EXPECT_EQ(*turned, *expected);
  EXPECT_GT(turned->width(), 20);
  EXPECT_EQ(turned->row(0)[0], 7);
}

TEST(PenTip, ARoundUnflattenedTipIsNeverTurned) {
  const auto tip = buildPenTip(brush(16, 0, 0, 33), 0, 255);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->width(), 20);
  EXPECT_EQ(tip, buildPenTip(brush(16, 0, 0, 0), 0, 255));
}

TEST(SoftTip, RingCountFollowsThicknessAndSoftness) {
  struct Case {
    int thickness, softness, rings;
  } cases[] = {
      {16, 50, 8},    // r 8, core 4: fewer than 8, so 8
      {64, 50, 16},   // r 32, core 16
      {64, 100, 31},  // core at least 1
      {64, 1, 8},     // core held to r - 1
      {5, 50, 5},     // never more than the thickness when that is under 8
  };
  for (const auto& c : cases) EXPECT_EQ(softTipRings(c.thickness, c.softness), c.rings) << c.thickness;
}

TEST(SoftTip, RampStepsInThousandthsAndEndsOnTheBrush) {
  EXPECT_EQ(softTipRamp(8, 0, 255), (std::vector<std::uint8_t>{0, 31, 63, 95, 127, 159, 191, 255}));
  EXPECT_EQ(softTipRamp(3, 255, 0), (std::vector<std::uint8_t>{255, 170, 0}));
  EXPECT_TRUE(softTipRamp(0, 0, 255).empty());
}

TEST(SoftTip, ThinTipsAreFilledSquaresWhateverShapeAndType) {
  for (int t = 1; t <= 3; ++t)
    for (int shape : {0, 1})
      for (TipType type : {TipType::Soft, TipType::Hard}) {
        ToolSettings s = brush(t, shape);
        const auto tip = buildSoftTip(s, 0, 255, type);
        ASSERT_TRUE(tip);
        EXPECT_EQ(art::rows(*tip), square(t + 4, 2, t + 1, 2, t + 1)) << t << " " << shape;
      }
}

TEST(SoftTip, HardTipIsOneFilledShape) {
  PackedBitmap round = art::blank(20, 20), box = art::blank(20, 20);
  fillEllipse(round, 2, 2, 19, 19, 255);
  fillRectangle(box, 2, 2, 19, 19, 255);
  EXPECT_EQ(buildSoftTip(brush(16, 0), 0, 255, TipType::Hard), round);
  EXPECT_EQ(buildSoftTip(brush(16, 1), 0, 255, TipType::Hard), box);
}

TEST(SoftTip, SoftTipBrightensTowardsTheCentre) {
  for (int shape : {0, 1}) {
    ToolSettings s = brush(16, shape);
    const auto tip = buildSoftTip(s, 0, 255, TipType::Soft);
    ASSERT_TRUE(tip);
    ASSERT_EQ(tip->width(), 20);
    // The two middle pixels carry the brush value, softened by the ring around them.
    EXPECT_GT(tip->row(10)[10], 191);
    EXPECT_EQ(tip->row(10)[9], tip->row(10)[10]);
    EXPECT_EQ(tip->row(0)[0], 0);
    const auto mirrored = mirrorLeftRight(*tip);
    EXPECT_EQ(*mirrored, *tip);
    for (int x = 1; x <= 10; ++x) EXPECT_GE(tip->row(10)[x], tip->row(10)[x - 1]) << shape << " " << x;
    // Smoothed: no step of the middle row is as steep as the ring ramp's last one.
    int steepest = 0;
    for (int x = 1; x <= 10; ++x) steepest = std::max(steepest, tip->row(10)[x] - tip->row(10)[x - 1]);
    EXPECT_LT(steepest, 255 - 191);
  }
  // The preview's white background and black brush run the ramp the other way.
  const auto inverse = buildSoftTip(brush(16), 255, 0, TipType::Soft);
  EXPECT_LT(inverse->row(10)[10], 255 - 191);
  EXPECT_EQ(inverse->row(0)[0], 255);
}

TEST(BrushTips, SettingsOutOfRangeBuildTipsInRange) {
  ToolSettings wild = brush(100000, 7, -40, -90);
  wild.settingsBrushSoftness = 5000;
  const auto pen = buildPenTip(wild, 0, 255);
  const auto soft = buildSoftTip(wild, 0, 255, TipType::Soft);
  ASSERT_TRUE(pen && soft);
  EXPECT_EQ(pen->width(), 68);  // 64, square, not flattened, angle 0
  EXPECT_EQ(soft->width(), 68);
  EXPECT_EQ(buildPenTip(brush(-5), 0, 255)->width(), 5);
}

}  // namespace
}  // namespace tsl
