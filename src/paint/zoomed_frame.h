#pragma once
// The canvas as the window shows it: each image pixel repeated by the zoom, over one background
// colour or over a checkerboard of window-sized squares.
#include <cstddef>
#include <cstdint>

#include "icon/geometry.h"
#include "paint/canvas_picture.h"

namespace tsl {

// The squares behind transparency (0x00BBGGRR): the canvas's are 8 window pixels wide at every
// zoom, the resolution list's thumbnails 4.
inline constexpr std::uint32_t kCheckerLight = 0xFFFFFFu, kCheckerDark = 0xDCDCDCu;
inline constexpr int kCanvasCheckerCell = 8, kThumbnailCheckerCell = 4;

// What one view paints: the image composed over the light squares (or the one background) and,
// with the checkerboard, over the dark squares; the zoom factor (a multiple of 100) and the
// scroll position in image pixels. The squares move with the image.
struct ZoomedSource {
  const CanvasPicture* light = nullptr;
  const CanvasPicture* dark = nullptr;  // none: no checkerboard
  int factor = 100;
  int scrollX = 0, scrollY = 0;
  // Lines between image pixels: every window pixel on the first column or row of an image pixel
  // (but the first shown) becomes |channel - 128|, so that it shows over any colour.
  bool pixelGrid = false;
};

// Fills `box` (window pixels, inside the zoomed image) of `out`, whose pixel (0, 0) is window
// pixel (0, 0) and whose rows are `stride` pixels apart. Window pixel (x, y) shows image pixel
// (x * 100 / factor + scrollX, y * 100 / factor + scrollY); the factor is a multiple of 100.
void paintZoomed(std::uint32_t* out, std::size_t stride, Rect box, const ZoomedSource& source);

}  // namespace tsl
