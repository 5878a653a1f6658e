#pragma once
// How the editor's window pixels meet image pixels: the zoom table, the truncating mapping,
// the scroll bars counted in image pixels, snapping to the grid and centring after a zoom.
#include <algorithm>
#include <array>

#include "icon/geometry.h"

namespace tsl {

// A 16 x 16 at 800 % is a speck on a large screen: the levels go on to 3200 %.
inline constexpr std::array<int, 8> kZoomPercents{100, 200, 400, 800, 1200, 1600, 2400, 3200};
inline constexpr int kLastZoom = static_cast<int>(kZoomPercents.size()) - 1;
inline constexpr int kFitAtOpenLimit = 3;  // 800 %: past it a small icon is all grid and no picture

// A selection past the last level counts as the last, a negative one as 0.
constexpr int zoomIndexOf(int selection) { return std::clamp(selection, 0, kLastZoom); }
constexpr int zoomFactor(int index) { return kZoomPercents[zoomIndexOf(index)]; }


// Quotients truncate towards zero.
constexpr int toWindow(int image, int factor) { return image * factor / 100; }
constexpr int toImage(int window, int factor) { return window * 100 / factor; }

// The largest level at which an image of width x height shows whole in the client area; 0
// when none does.
constexpr int fitZoomIndex(int width, int height, int clientWidth, int clientHeight) {
  for (int i = kLastZoom; i > 0; --i)
    if (toWindow(width, kZoomPercents[i]) <= clientWidth && toWindow(height, kZoomPercents[i]) <= clientHeight) return i;
  return 0;
}

// The pixel grid: thin lines between image pixels, from 400 % up (below, they would hide the
// image).
inline constexpr int kPixelGridFrom = 400;
constexpr bool pixelGridShown(bool on, int factor) { return on && factor >= kPixelGridFrom; }

// The status line's text for the image pixel under the mouse.
inline constexpr char kCursorStatusFormat[] = "  Cursor position (%3d,%3d)";

// What the editor shows: the zoom factor and the scroll positions (image pixels).
struct CanvasView {
  int factor = 100;
  int scrollX = 0, scrollY = 0;

  Point imagePoint(int windowX, int windowY) const {
    return {toImage(windowX, factor) + scrollX, toImage(windowY, factor) + scrollY};
  }
  // The image pixels that the window pixels of `box` show, wholly or in part; the box lies in
  // the window (no negative coordinates).
  Rect imageBoxOf(Rect box) const {
    if (box.empty()) return {};
    const Point first = imagePoint(box.x, box.y), last = imagePoint(box.right() - 1, box.bottom() - 1);
    return Rect::fromEdges(first.x, first.y, last.x + 1, last.y + 1);
  }
};

// The largest scroll position of one axis: to image(to window(image extent) - client extent).
// Below 0 the whole image fits and the bar is disabled.
constexpr int scrollMaximum(int imageExtent, int clientExtent, int factor) {
  return toImage(toWindow(imageExtent, factor) - clientExtent, factor);
}

// One eighth of the range, so a range below 8 pages by nothing.
constexpr int scrollPage(int maximum) { return std::max(maximum, 0) / 8; }

enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, Thumb, Top, Bottom };

// The new position, held to 0 ... maximum; `thumb` is read for Thumb only.
int scrollTo(int position, int maximum, ScrollAction action, int thumb = 0);

// Snapping on one axis: the window coordinate moves, in zoomed image space, to the nearer grid
// line of `gridStep` image pixels around it (the higher one on a tie). A step below 1 snaps
// nothing.
int snapToGrid(int windowCoord, int scroll, int gridStep, int factor);

// After a zoom from `oldFactor` to `newFactor`: the scroll position that puts the image pixel
// under `windowCoord` in the middle of a client extent of `clientExtent`, held to the new range.
int centredScroll(int windowCoord, int oldScroll, int oldFactor, int clientExtent, int newFactor,
                  int newMaximum);

// The same, keeping the image pixel under `windowCoord` where it is (a zoom about the pointer).
// `margin` is how far the old view's window started right of (below) where the new one starts:
// the margins that centred a smaller image go once it fills the room.
int anchoredScroll(int windowCoord, int oldScroll, int oldFactor, int newFactor, int newMaximum, int margin = 0);

// The margins before and after an image `imageExtent` window pixels long that centre it in a
// room `roomExtent` long; both 0 when it fills the room. The odd pixel goes after.
struct CentringMargins {
  int before = 0, after = 0;
};
constexpr CentringMargins centringMargins(int imageExtent, int roomExtent) {
  if (imageExtent >= roomExtent || imageExtent < 0) return {};
  const int before = (roomExtent - imageExtent) / 2;
  return {before, roomExtent - imageExtent - before};
}

}  // namespace tsl
