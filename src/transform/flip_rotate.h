#pragma once
// Mirrors, quarter turns and rotation by any angle of a packed bitmap. Each returns a new
// bitmap of the source's depth and palette (depths 1, 4, 8, 24, 32), or none when memory
// runs out; the source is never changed.
#include <optional>

#include "icon/packed_bitmap.h"

namespace tsl {

// Destination (w - 1 - x, y) = source (x, y).
std::optional<PackedBitmap> mirrorLeftRight(const PackedBitmap& source);
// Row i from the top becomes row h - 1 - i.
std::optional<PackedBitmap> mirrorTopBottom(const PackedBitmap& source);
// `turns` clockwise quarter turns (taken modulo 4); 1 and 3 swap width and height.
std::optional<PackedBitmap> quarterTurn(const PackedBitmap& source, int turns);

// Turns the picture counter-clockwise on screen by `degrees`: a quarter-turn reduction to a
// residual angle within +-45 degrees, then three shears on a canvas filled with `background`,
// cut to the turned picture's bounding box. With `crop` the result is cut back to the
// source's size, centred. Exact multiples of 90 degrees are exact. None for an angle that
// is not a finite number, when the canvas would exceed a bitmap's limits, or when memory
// runs out.
std::optional<PackedBitmap> rotate(const PackedBitmap& source, float degrees, PixelValue background,
                                   bool crop);

}  // namespace tsl
