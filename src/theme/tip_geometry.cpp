#include "theme/tip_geometry.h"

namespace tsl {

TipPoint tipPosition(int x, int y, int w, int h, int left, int top, int right, int bottom) {
  TipPoint p{x + 12, y};
  // Bounded: a tip larger than the screen stops at the left or top edge.
  while (p.x + w > right && p.x - 8 >= left) p.x -= 8;
  while (p.y + h > bottom && p.y - 8 >= top) p.y -= 8;
  while (p.x < left) p.x += 8;
  while (p.y < top) p.y += 8;
  return p;
}

}  // namespace tsl
