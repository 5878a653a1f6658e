#pragma once
// Filled rectangles, ellipses and rounded rectangles without an outline on 8-bit bitmaps: the
// shapes brush tips are built from. Each call writes `value` into the covered pixels, clipped
// to the bitmap; a bitmap of another depth is left alone.
//
// Coverage, for a box (l, t)-(r, b):
// - Rectangle: columns l ... r-2 and rows t ... b-2. A shape without an outline is one pixel
//   narrower and shorter than the same shape with one, so a box (2, 2)-(4, 4) is one pixel.
//   Nothing is covered when r-1 <= l or b-1 <= t; a box given the wrong way round is swapped.
// - Ellipse: inside that same one-smaller box, the midpoint ellipse through the centres of its
//   outermost pixels. With half-axes a, b (whole pixels) and a pixel at (i, j) whole pixels from
//   the centre, the pixel is covered when
//       b^2 i^2 + a^2 (|j| - 1/2)^2 <= a^2 b^2   or   b^2 (|i| - 1/2)^2 + a^2 j^2 <= a^2 b^2,
//   i.e. where the midpoint test of the row or of the column keeps it. A side of even length
//   has no centre pixel: it is the ellipse of one pixel less with its middle column (row)
//   doubled. So 1 x 1 is one pixel, 2 x 2 a square, 3 x 3 a plus sign, 4 x 4 a square without
//   its corners, and every row and column of the box holds at least one pixel.
// - Rounded rectangle: the one-smaller box with each corner cut like the matching quarter of
//   the ellipse of box (0, 0)-(cornerWidth, cornerHeight), the corner ellipse itself one
//   smaller as well; corner sizes are held to the box's. Corner sizes below 3 round nothing.
#include <cstdint>

#include "icon/packed_bitmap.h"

namespace tsl {

void fillRectangle(PackedBitmap& bitmap, int left, int top, int right, int bottom, std::uint8_t value);
void fillEllipse(PackedBitmap& bitmap, int left, int top, int right, int bottom, std::uint8_t value);
void fillRoundRectangle(PackedBitmap& bitmap, int left, int top, int right, int bottom, int cornerWidth,
                        int cornerHeight, std::uint8_t value);

}  // namespace tsl
