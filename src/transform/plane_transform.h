#pragma once
// The Transform menu's flips and turns, applied to a pair of planes (the working image or a
// floating selection): colour and alpha each turn the same way.
#include "icon/packed_bitmap.h"

namespace tsl {

enum class PlaneTransform {
  FlipHorizontal,
  FlipVertical,
  Rotate90,   // counter-clockwise on screen
  Rotate180,
  Rotate270,  // clockwise on screen
};

// Replaces both planes by their transforms, or (false) neither when one cannot be made.
bool transformPlanes(PackedBitmap& colour, PackedBitmap& alpha, PlaneTransform transform);

// Where pixel `p` of a width x height plane lands: a cursor's hotspot moves with its pixels.
Point transformedPoint(Point p, int width, int height, PlaneTransform transform);

}  // namespace tsl
