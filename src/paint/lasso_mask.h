#pragma once
// The coverage mask of an irregular selection: the closed outline filled with the winding rule
// at four times the resolution, then each 4 x 4 block of samples averaged into one 8-bit value.
#include <optional>
#include <span>

#include "icon/packed_bitmap.h"

#include "icon/geometry.h"

namespace tsl {

// The smallest box holding every point: (left, top) and the extent to the farthest point, so
// a square path from (l, t) to (r, b) boxes r - l by b - t pixels.
Rect boundingBox(std::span<const Point> path);

// An 8-bit mask of box's size over image pixels box.x ... (0 outside the path, 255 inside,
// between at the edge). The path is closed from its last point to its first. A sample at the
// centre of its quarter pixel counts when the path winds around it a non-zero number of times.
// None when the box is empty or the mask cannot be made.
std::optional<PackedBitmap> lassoMask(std::span<const Point> path, const Rect& box);

}  // namespace tsl
