#include "document/floating_selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/document_fixture.h"
#include "icon/clipboard_bitmap.h"

namespace tsl {
namespace {

// Working planes whose every pixel is told apart by its colour and alpha.
struct Planes {
  PackedBitmap colour, alpha;

  explicit Planes(int w = 8, int h = 8)
      : colour(*PackedBitmap::create(w, h, 24)), alpha(*PackedBitmap::create(w, h, standardPalette(8), 8)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        colour.setPixel(x, y, makePixel(x * 20 + 1, y * 20 + 2, 77));
        alpha.setPixel(x, y, static_cast<PixelValue>(100 + 10 * x + y));
      }
  }
  PixelValue at(int x, int y) const { return (colour.pixel(x, y) & 0xFFFFFF) | alpha.pixel(x, y) << 24; }
  bool operator==(const Planes& o) const { return colour == o.colour && alpha == o.alpha; }
};

constexpr std::uint32_t kPaper = 0x00C0B0A0;  // red A0, green B0, blue C0

ToolSettings settingsWith(int drawOn = 3, int level = 255) {
  ToolSettings s;
  s.settingsPaperColor = kPaper;
  s.settingsDrawOn = drawOn;
  s.settingsAlphaLevel = level;
  return s;
}

TEST(FloatingSelection, DraggedCutOutLeavesPaperBehindAndShiftKeepsACopy) {
  for (bool shift : {false, true}) {
    Planes img;
    const Planes before = img;
    auto sel = FloatingSelection::lift(img.colour, img.alpha, {1, 1, 2, 3}, true);
    ASSERT_TRUE(sel);
    EXPECT_EQ(img, before) << "lifting alone changes nothing";
    sel->moveBy(4, 2);
    sel->place(img.colour, img.alpha, settingsWith(), shift);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool origin = x >= 1 && x < 3 && y >= 1 && y < 4;
        const bool destination = x >= 5 && x < 7 && y >= 3 && y < 6;
        PixelValue want = before.at(x, y);
        if (destination) {
          want = test::laidOver(before.at(x, y), before.at(x - 4, y - 2));
        } else if (origin && !shift) {
          want = makePixel(0xA0, 0xB0, 0xC0, 255);
        }
        EXPECT_EQ(img.at(x, y), want) << "shift " << shift << " at " << x << "," << y;
      }
  }
}

TEST(FloatingSelection, OriginFillFollowsTheAlphaLevel) {
  Planes img;
  auto sel = FloatingSelection::lift(img.colour, img.alpha, {0, 0, 2, 2}, true);
  sel->moveBy(5, 5);
  sel->place(img.colour, img.alpha, settingsWith(3, 128), false);
  const PixelValue old = Planes().at(0, 0);
  EXPECT_EQ(img.at(0, 0), makePixel(blend(redOf(old), 0xA0, 128), blend(greenOf(old), 0xB0, 128),
                                    blend(blueOf(old), 0xC0, 128), 128 * 128 / 255));
}

TEST(FloatingSelection, AltNeverCutsOutAndUnmovedSelectionsChangeNothing) {
  Planes img;
  const Planes before = img;
  auto copy = FloatingSelection::lift(img.colour, img.alpha, {0, 0, 3, 3}, false);
  copy->moveBy(5, 0);
  copy->place(img.colour, img.alpha, settingsWith(), false);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(img.at(x, y), before.at(x, y));

  // Lifted and let go where it was: no paper, no alpha raised.
  Planes still;
  auto sel = FloatingSelection::lift(still.colour, still.alpha, {2, 2, 4, 4}, true);
  sel->moveBy(0, 0);
  sel->place(still.colour, still.alpha, settingsWith(), false);
  EXPECT_EQ(still, before);

  // The irregular selector's Alt: nothing painted at the lift either.
  Planes lasso;
  const std::vector<Point> path = {{1, 1}, {6, 1}, {6, 6}, {1, 6}};
  auto mask = lassoMask(path, boundingBox(path));
  auto irregular = FloatingSelection::liftThroughMask(lasso.colour, lasso.alpha, boundingBox(path), *mask, false, kPaper);
  ASSERT_TRUE(irregular);
  EXPECT_EQ(lasso, before);
  irregular->moveBy(1, 0);
  irregular->place(lasso.colour, lasso.alpha, settingsWith(), false);
  EXPECT_EQ(lasso.at(1, 1), before.at(1, 1));
}

TEST(FloatingSelection, TransparentSelectionChangesNoColourAndKeepsAlpha) {
  Planes img;
  const Planes before = img;
  auto clear = FloatingSelection::fromPicture(*splitPlanes(*PackedBitmap::create(4, 4, 32)));  // alpha 0 everywhere
  ASSERT_TRUE(clear);
  clear->place(img.colour, img.alpha, settingsWith(), false);
  EXPECT_EQ(img, before);
}

TEST(FloatingSelection, PasteLargerThanTheImageKeepsItsSizeAndIsClipped) {
  Planes img(4, 4);
  auto big = PackedBitmap::create(10, 6, 32);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) big->setPixel(x, y, makePixel(x, y, 9, 255));
  auto sel = FloatingSelection::fromPicture(*splitPlanes(*big));
  ASSERT_TRUE(sel);
  EXPECT_EQ(sel->box().x, 0);
  EXPECT_EQ(sel->box().width, 10);
  EXPECT_EQ(sel->box().height, 6);
  sel->place(img.colour, img.alpha, settingsWith(), false);
  EXPECT_EQ(img.at(3, 3), makePixel(3, 3, 9, 255));
  // Dragged half out to the top-left, it still places its visible part.
  sel->moveBy(-8, -5);
  sel->place(img.colour, img.alpha, settingsWith(), false);
  EXPECT_EQ(img.at(1, 0), makePixel(9, 5, 9, 255));
}

TEST(FloatingSelection, NudgeStopsWhereTheSelectionWouldLeaveTheImage) {
  Planes img(16, 16);
  auto sel = FloatingSelection::lift(img.colour, img.alpha, {0, 0, 4, 4}, true);
  EXPECT_TRUE(sel->nudge(-1, 0, 2, 16, 16));   // right edge at 2
  EXPECT_TRUE(sel->nudge(-1, 0, 2, 16, 16));   // right edge at 0: still touching
  EXPECT_FALSE(sel->nudge(-1, 0, 2, 16, 16));  // right edge at -2: refused
  EXPECT_EQ(sel->box().x, -4);
  EXPECT_TRUE(sel->moved());
  for (int i = 0; i < 10; ++i) sel->nudge(1, 0, 2, 16, 16);
  EXPECT_EQ(sel->box().x, 16);  // left edge may reach the width, not pass it
  EXPECT_TRUE(sel->nudge(0, 1, 0, 16, 16));  // a step below 1 counts as 1
  EXPECT_EQ(sel->box().y, 1);
}

TEST(FloatingSelection, TransformedSelectionCoversItsOwnPlaceWithoutPaper) {
  Planes img;
  const Planes before = img;
  auto sel = FloatingSelection::lift(img.colour, img.alpha, {0, 0, 2, 4}, true);
  ASSERT_TRUE(sel->transform(PlaneTransform::Rotate90));
  EXPECT_EQ(sel->box().width, 4);
  EXPECT_EQ(sel->alpha().width(), 4);
  EXPECT_TRUE(sel->transformed());
  sel->place(img.colour, img.alpha, settingsWith(), false);
  // (0, 3) was under the selection before it turned and is not under it now: untouched.
  EXPECT_EQ(img.at(0, 3), before.at(0, 3));
  EXPECT_NE(img.at(3, 0), before.at(3, 0));
  // Resampled planes of different sizes are refused as a pair.
  EXPECT_FALSE(sel->replacePlanes(*PackedBitmap::create(3, 3, 24), *PackedBitmap::create(2, 3, 8)));
  EXPECT_EQ(sel->box().width, 4);
}

TEST(FloatingSelection, IrregularCutOutPaintsAtOnceAndComesBackWhenNotMoved) {
  Planes img;
  const Planes before = img;
  const std::vector<Point> path = {{1, 1}, {5, 1}, {1, 5}};  // a triangle: partial coverage on the slant
  const Rect box = boundingBox(path);
  auto mask = lassoMask(path, box);
  auto sel = FloatingSelection::liftThroughMask(img.colour, img.alpha, box, *mask, true, kPaper);
  ASSERT_TRUE(sel);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const unsigned m = mask->pixel(x, y);
      const PixelValue old = before.at(1 + x, 1 + y);
      EXPECT_EQ(alphaOf(sel->alpha().pixel(x, y) << 24), blend(0, alphaOf(old), m)) << x << "," << y;
      const unsigned w = coverWeight(m, 255, alphaOf(old));  // the paper shows as far as it covers
      EXPECT_EQ(img.at(1 + x, 1 + y),
                makePixel(blend(redOf(old), 0xA0, w), blend(greenOf(old), 0xB0, w), blend(blueOf(old), 0xC0, w),
                          std::max<unsigned>(alphaOf(old), m)));
    }
  // Copy offers the coverage-weighted alpha.
  auto copied = readClipboardBitmap(writeClipboardBitmap(sel->colour(), sel->alpha()));
  EXPECT_EQ(*alphaOf(*copied), sel->alpha());
  sel->place(img.colour, img.alpha, settingsWith(), false);
  EXPECT_EQ(img, before);
}

// Half-transparent blue moved onto transparent black stays half-transparent blue: the black
// beneath showed nothing, so it tints nothing.
TEST(FloatingSelection, PlacedOnTransparencyKeepsItsOwnColour) {
  PackedBitmap picture = *PackedBitmap::create(2, 2, 32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) picture.setPixel(x, y, makePixel(0, 0, 255, 127));
  auto sel = FloatingSelection::fromPicture(*splitPlanes(picture));
  ASSERT_TRUE(sel);
  PackedBitmap colour = *PackedBitmap::create(4, 4, 24), alpha = *PackedBitmap::create(4, 4, standardPalette(8), 8);
  sel->moveBy(1, 1);
  sel->place(colour, alpha, settingsWith(), false);
  EXPECT_EQ((colour.pixel(2, 2) & 0xFFFFFFu) | alpha.pixel(2, 2) << 24, makePixel(0, 0, 255, 127));
  EXPECT_EQ(alpha.pixel(0, 0), 0u);
}

TEST(FloatingSelection, ClearMakesTheSelectionPaperWithAlphaZero) {
  {
    Planes img;
    auto sel = FloatingSelection::lift(img.colour, img.alpha, {2, 2, 3, 3}, true);
    sel->moveBy(3, 3);  // the cut-out has left: its origin is what is cleared
    sel->clear(img.colour, img.alpha, kPaper);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool inside = x >= 2 && x < 5 && y >= 2 && y < 5;
        EXPECT_EQ(img.at(x, y), inside ? makePixel(0xA0, 0xB0, 0xC0, 0) : Planes().at(x, y)) << x << "," << y;
      }
  }
  {
    // A copy moved away leaves the image alone.
    Planes img;
    auto sel = FloatingSelection::lift(img.colour, img.alpha, {2, 2, 3, 3}, false);
    sel->moveBy(1, 0);
    sel->clear(img.colour, img.alpha, kPaper);
    EXPECT_EQ(img, Planes());
  }
  {
    // An irregular selection clears through its coverage, from the pixels it was lifted from.
    Planes img;
    const std::vector<Point> path = {{0, 0}, {4, 0}, {0, 4}};
    auto mask = lassoMask(path, boundingBox(path));
    auto sel = FloatingSelection::liftThroughMask(img.colour, img.alpha, boundingBox(path), *mask, true, kPaper);
    sel->clear(img.colour, img.alpha, kPaper);
    const PixelValue old = Planes().at(2, 1);
    const unsigned m = mask->pixel(2, 1);
    EXPECT_GT(m, 0u);
    EXPECT_LT(m, 255u);
    EXPECT_EQ(img.at(2, 1), makePixel(blend(redOf(old), 0xA0, m), blend(greenOf(old), 0xB0, m),
                                      blend(blueOf(old), 0xC0, m), blend(alphaOf(old), 0, m)));
    EXPECT_EQ(img.at(0, 0), makePixel(0xA0, 0xB0, 0xC0, 0));
  }
}

TEST(FloatingSelection, PreviewShowsWhatPlacingGivesAndItsOwnPixelsOffTheImage) {
  for (int drawOn : {1, 2, 3}) {
    Planes img;
    auto sel = FloatingSelection::lift(img.colour, img.alpha, {2, 2, 4, 4}, false);
    ASSERT_TRUE(sel);
    sel->moveBy(3, 3);  // half off the right and bottom edges
    const auto shown = sel->preview(img.colour, img.alpha, drawOn, sel->box());
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->colour.width(), 4);
    Planes placed = img;
    sel->place(placed.colour, placed.alpha, settingsWith(drawOn), false);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const PixelValue got = (shown->colour.pixel(x, y) & 0xFFFFFF) | shown->alpha.pixel(x, y) << 24;
        const bool inside = 5 + x < 8 && 5 + y < 8;
        EXPECT_EQ(got, inside ? placed.at(5 + x, 5 + y) : img.at(2 + x, 2 + y))
            << "drawOn " << drawOn << " at " << x << "," << y;
      }
  }
}

// The view composes only the part it shows: every part gives exactly the pixels of the whole
// preview there, on the image, across its edges and beside it.
TEST(FloatingSelection, PreviewOfAPartIsThatPartOfTheWhole) {
  Planes img(9, 7);
  // An odd-sized picture of mid colours and partial alpha, with hidden colour where alpha is 0.
  auto picture = *PackedBitmap::create(11, 6, 32);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 11; ++x)
      picture.setPixel(x, y, (x + y) % 4 == 0 ? makePixel(255, 0, 255, 0) : makePixel(10 + x, 200 - y, 30, 40 + 19 * x + y));
  auto sel = FloatingSelection::fromPicture(*splitPlanes(picture));
  ASSERT_TRUE(sel);
  const Rect parts[] = {{-3, -2, 4, 3}, {0, 0, 11, 6}, {5, 1, 9, 9}, {-10, -10, 40, 40}, {3, 3, 1, 1}, {10, 5, 1, 1}};
  for (Point at : {Point{-4, -2}, Point{3, 4}, Point{0, 0}}) {
    sel->moveBy(at.x - sel->box().x, at.y - sel->box().y);
    for (int drawOn : {1, 2, 3}) {
      const auto whole = sel->preview(img.colour, img.alpha, drawOn, sel->box());
      ASSERT_TRUE(whole);
      for (Rect asked : parts) {
        const Rect part{asked.x + at.x, asked.y + at.y, asked.width, asked.height};
        const Rect held = intersected(part, sel->box());
        const auto shown = sel->preview(img.colour, img.alpha, drawOn, part);
        ASSERT_TRUE(shown);
        const Rect inWhole{held.x - at.x, held.y - at.y, held.width, held.height};
        EXPECT_EQ(shown->colour, *cropPlane(whole->colour, inWhole)) << at.x << "," << at.y << " part " << part.x;
        EXPECT_EQ(shown->alpha, *cropPlane(whole->alpha, inWhole)) << at.x << "," << at.y << " part " << part.x;
      }
    }
  }
  EXPECT_FALSE(sel->preview(img.colour, img.alpha, 3, {40, 40, 5, 5})) << "a part beside the selection shows nothing";
}

}  // namespace
}  // namespace tsl
