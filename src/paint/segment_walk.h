#pragma once
// The points a freehand stroke stamps between two mouse positions, both ends included.
#include <cstdlib>
#include <utility>

#include "icon/geometry.h"

namespace tsl {

// Axis-parallel segments walk from `from` towards `to`. Other segments are walked from the end
// with the smaller major coordinate. The error term starts at 0 and is compared with the whole
// major distance, so the minor coordinate steps later along the segment than in the midpoint
// form; strokes drawn before keep their exact pixels only with this walk.
template <typename Stamp>
void walkSegment(Point from, Point to, Stamp&& stamp) {
  if (from.x == to.x) {
    const int step = to.y >= from.y ? 1 : -1;
    for (int y = from.y;; y += step) {
      stamp(Point{from.x, y});
      if (y == to.y) break;
    }
    return;
  }
  if (from.y == to.y) {
    const int step = to.x >= from.x ? 1 : -1;
    for (int x = from.x;; x += step) {
      stamp(Point{x, from.y});
      if (x == to.x) break;
    }
    return;
  }
  const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
  if ((dy <= dx && from.x > to.x) || (dy > dx && from.y > to.y)) std::swap(from, to);
  const int sx = to.x >= from.x ? 1 : -1, sy = to.y >= from.y ? 1 : -1;
  int e = 0;
  if (dx < dy) {
    int x = from.x;
    for (int y = from.y; y <= to.y; ++y) {
      if (e >= dy) e -= dy, x += sx;
      stamp(Point{x, y});
      e += dx;
    }
  } else {
    int y = from.y;
    for (int x = from.x; x <= to.x; ++x) {
      if (e >= dx) e -= dx, y += sy;
      stamp(Point{x, y});
      e += dy;
    }
  }
}

}  // namespace tsl
