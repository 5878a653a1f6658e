#include "editor/canvas_mapping.h"

#include <gtest/gtest.h>

namespace tsl {
namespace {

TEST(CanvasMapping, MapsAt800PercentByTruncation) {
  const int f = zoomFactor(3);
  EXPECT_EQ(f, 800);
  EXPECT_EQ(toWindow(16, f), 128);
  EXPECT_EQ(toImage(127, f), 15);
  EXPECT_EQ(toImage(128, f), 16);
  EXPECT_EQ(toImage(7, f), 0);
  const CanvasView view{f, 3, 5};
  EXPECT_EQ(view.imagePoint(15, 8), (Point{4, 6}));
  EXPECT_EQ(zoomIndexOf(9), 7);
  EXPECT_EQ(zoomIndexOf(-1), 0);
}

// The levels past 800 %: the same truncating mapping, the scroll range of a 16 x 16 and of a
// 256 x 256, the level that fits, and a zoom about the pointer.
TEST(CanvasMapping, MapsAndScrollsAt1600And3200Percent) {
  EXPECT_EQ(zoomFactor(5), 1600);
  EXPECT_EQ(zoomFactor(7), 3200);
  EXPECT_EQ(toWindow(16, 3200), 512);
  EXPECT_EQ(toImage(511, 3200), 15);
  EXPECT_EQ(toImage(31, 3200), 0);
  EXPECT_EQ(toImage(32, 3200), 1);
  EXPECT_EQ((CanvasView{1600, 2, 3}.imagePoint(40, 17)), (Point{4, 4}));
  EXPECT_LT(scrollMaximum(16, 700, 3200), 0) << "512 pixels fit in 700";
  EXPECT_EQ(scrollMaximum(256, 700, 3200), 234);  // (8192 - 700) / 32, truncated
  EXPECT_EQ(scrollMaximum(256, 700, 1600), 212);  // (4096 - 700) / 16, truncated
  EXPECT_EQ(fitZoomIndex(16, 16, 700, 520), 7);
  EXPECT_EQ(fitZoomIndex(32, 32, 700, 520), 5) << "2400 % would be 768 pixels high";
  EXPECT_EQ(fitZoomIndex(256, 256, 700, 520), 1);
  EXPECT_EQ(fitZoomIndex(256, 256, 100, 100), 0);
  // The pixel under window x 400 at 800 % (scroll 10: pixel 60) stays under it at 1600 %.
  EXPECT_EQ(anchoredScroll(400, 10, 800, 1600, 1000), 35);
  EXPECT_EQ(toImage(400, 1600) + 35, 60);
  EXPECT_EQ(anchoredScroll(400, 0, 800, 100, 0), 0) << "held to the range";
  // Centred at 800 % 100 pixels from the room's edge, the pixel under window x 300 (pixel 37)
  // stays under the pointer once 1600 % fills the room: room x 400 shows it.
  EXPECT_EQ(anchoredScroll(300, 0, 800, 1600, 1000, 100), 12);
  EXPECT_EQ(toImage(400, 1600) + 12, 37);
}

// A smaller image sits in the middle of the room, the odd pixel after it; a larger one fills it.
TEST(CanvasMapping, CentringMargins) {
  EXPECT_EQ(centringMargins(512, 700).before, 94);
  EXPECT_EQ(centringMargins(512, 700).after, 94);
  EXPECT_EQ(centringMargins(16, 701).before, 342);
  EXPECT_EQ(centringMargins(16, 701).after, 343);
  EXPECT_EQ(centringMargins(700, 700).before, 0);
  EXPECT_EQ(centringMargins(8192, 700).after, 0);
}

// The pixel grid shows from 400 % up, each line on the first window column of a pixel.
TEST(CanvasMapping, PixelGridShowsFrom400Percent) {
  EXPECT_FALSE(pixelGridShown(true, 200));
  EXPECT_TRUE(pixelGridShown(true, 400));
  EXPECT_FALSE(pixelGridShown(false, 3200));
}

TEST(CanvasMapping, ScrollRangeAndPage) {
  EXPECT_EQ(scrollMaximum(256, 200, 100), 56);
  EXPECT_EQ(scrollMaximum(16, 500, 800), -46) << "the image fits: the bar is disabled";
  EXPECT_EQ(scrollMaximum(64, 500, 800), 1);  // 512 - 500 = 12 window pixels, one image pixel
  EXPECT_EQ(scrollPage(56), 7);
  for (int max : {0, 1, 7}) {
    EXPECT_EQ(scrollPage(max), 0);
    EXPECT_EQ(scrollTo(0, max, ScrollAction::PageDown), 0) << max;
  }
  EXPECT_EQ(scrollPage(8), 1);
}

TEST(CanvasMapping, ScrollActionsStayInsideTheRange) {
  struct Case {
    int position, maximum;
    ScrollAction action;
    int thumb, expected;
  };
  const Case cases[] = {
      {0, 56, ScrollAction::LineUp, 0, 0},      {0, 56, ScrollAction::LineDown, 0, 1},
      {10, 56, ScrollAction::PageDown, 0, 17},  {3, 56, ScrollAction::PageUp, 0, 0},
      {55, 56, ScrollAction::PageDown, 0, 56},  {5, 56, ScrollAction::Thumb, 80, 56},
      {5, 56, ScrollAction::Thumb, 20, 20},     {5, 56, ScrollAction::Bottom, 0, 56},
      {5, -3, ScrollAction::LineDown, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scrollTo(c.position, c.maximum, c.action, c.thumb), c.expected)
        << c.position << " " << int(c.action);
}

TEST(CanvasMapping, SnapsToTheNearerGridLineTakingTheHigherOnATie) {
  // Grid of 4 image pixels at 200 %: lines every 8 window pixels.
  EXPECT_EQ(snapToGrid(3, 0, 4, 200), 0);
  EXPECT_EQ(snapToGrid(4, 0, 4, 200), 8) << "tie";
  EXPECT_EQ(snapToGrid(13, 0, 4, 200), 16);
  // Scrolled by 3 image pixels (6 window pixels): window 0 is zoomed 6, nearest line 8.
  EXPECT_EQ(snapToGrid(0, 3, 4, 200), 2);
  EXPECT_EQ(snapToGrid(-3, 0, 4, 200), 0);
  EXPECT_EQ(snapToGrid(9, 0, 0, 200), 9) << "no grid step";
}

TEST(CanvasMapping, CentresOnTheClickedPixelAfterAZoom) {
  // 256-pixel image in a 200-pixel client: click window x 150 at 100 %, zoom to 200 %.
  const int newMax = scrollMaximum(256, 200, 200);
  EXPECT_EQ(centredScroll(150, 0, 100, 200, 200, newMax), 100);
  // At 800 % the zoom stays, yet the view centres: pixel 10 + 5 = 15 goes to the middle.
  EXPECT_EQ(centredScroll(80, 5, 800, 200, 800, scrollMaximum(256, 200, 800)), 3);
  EXPECT_EQ(centredScroll(10, 0, 800, 200, 800, 200), 0) << "held at the start";
  EXPECT_EQ(centredScroll(199, 0, 100, 200, 200, newMax), 149);
  EXPECT_EQ(centredScroll(199, 150, 100, 200, 200, newMax), newMax) << "held at the end";
}

}  // namespace
}  // namespace tsl
