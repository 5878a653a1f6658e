/*
 * Blends a colour or an alpha level into a plane through an 8-bit mask placed at an offset.
 * overlap() clips the mask to the plane and hands each shared row to a per-pixel loop.
 */
#include "paint/mask_blend.h"

#include <algorithm>

#include "icon/pixel.h"

namespace tsl {
namespace {

// Calls visit(planeRow, maskRow, firstColumn, lastColumn) for the part of the mask over the
// plane, the columns counted in the mask.
template <typename Visit>
void overlap(PackedBitmap& plane, const PackedBitmap& mask, int left, int top, Visit visit) {
  // Columns before i0 lie left of the plane, so left = -3 gives i0 = 3; i1 stops at the plane's
  // right edge.
  const int i0 = std::max(0, -left), i1 = std::min(mask.width(), plane.width() - left);
  const int j0 = std::max(0, -top), j1 = std::min(mask.height(), plane.height() - top);
  for (int j = j0; j < j1; ++j) visit(plane.row(top + j), mask.row(j), i0, i1);
}

}  // namespace

void blendColourMask(PackedBitmap& plane, const PackedBitmap& mask, int left, int top, std::uint32_t colour) {
  if (plane.bitCount() != 24 || mask.bitCount() != 8) return;
  const unsigned r = colour & 0xFFu, g = colour >> 8 & 0xFFu, b = colour >> 16 & 0xFFu;
  overlap(plane, mask, left, top, [&](std::uint8_t* row, const std::uint8_t* weights, int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      const unsigned m = weights[i];
      // A weight of 0 leaves the pixel as it is.
      if (m == 0) continue;
      // Mask column i lies over plane column left + i.
      std::uint8_t* p = row + 3 * (left + i);  // blue, green, red
      p[0] = blend(p[0], b, m);
      p[1] = blend(p[1], g, m);
      p[2] = blend(p[2], r, m);
    }
  });
}

void blendAlphaMask(PackedBitmap& plane, const PackedBitmap& mask, int left, int top, std::uint8_t level) {
  if (plane.bitCount() != 8 || mask.bitCount() != 8) return;
  overlap(plane, mask, left, top, [&](std::uint8_t* row, const std::uint8_t* weights, int i0, int i1) {
    for (int i = i0; i < i1; ++i)
      if (weights[i] != 0) row[left + i] = blend(row[left + i], level, weights[i]);
  });
}

}  // namespace tsl
