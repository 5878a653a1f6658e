#include "paint/filled_shapes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tsl {
namespace {

// The covered box, inclusive: columns x0 ... x1, rows y0 ... y1. Empty when x1 < x0 or y1 < y0.
struct Covered {
  int x0, y0, x1, y1;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
  bool empty() const { return x1 < x0 || y1 < y0; }
};

Covered coveredBox(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  // Held well inside int, so sizes and the one-smaller edges never wrap.
  const auto held = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -(1LL << 29), 1LL << 29)); };
  return {held(left), held(top), held(right - 2LL), held(bottom - 2LL)};
}

// Writes value into columns x0 ... x1 of row y, clipped.
void span(PackedBitmap& bitmap, int y, int x0, int x1, std::uint8_t value) {
  if (y < 0 || y >= bitmap.height()) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, bitmap.width() - 1);
  if (x1 < x0) return;
  std::memset(bitmap.row(y) + x0, value, static_cast<std::size_t>(x1 - x0 + 1));
}

// For an ellipse covering `width` x `height` pixels: how many pixels row y (from its top) leaves
// uncovered on either side; the ellipse is symmetric, so one number serves both sides.
int ellipseInset(int width, int height, int y) {
  // An even side is the odd ellipse one pixel smaller with its middle doubled.
  using Wide = __int128;  // a^2 b^2 of a box near the int limits needs more than 64 bits
  const Wide a = (width - 1) / 2, b = (height - 1) / 2;
  const Wide a2 = a * a, b2 = b * b, limit = 4 * a2 * b2;
  // Offset from the centre in whole pixels, the doubled middle row counting as 0 twice.
  const Wide j = b - std::min(y, height - 1 - y);
  // Times 4 throughout, so the half-pixel midpoints stay whole numbers.
  auto covered = [&](Wide i) {
    return 4 * b2 * i * i + a2 * (2 * j - 1) * (2 * j - 1) <= limit ||
           b2 * (2 * i - 1) * (2 * i - 1) + 4 * a2 * j * j <= limit;
  };
  // The widest i kept in this row; i = 0 always is, and a kept i keeps every smaller one.
  Wide lo = 0, hi = a;
  while (lo < hi) {
    const Wide mid = lo + (hi - lo + 1) / 2;
    if (covered(mid)) lo = mid; else hi = mid - 1;
  }
  return static_cast<int>(a - lo);
}

bool isGrey(const PackedBitmap& bitmap) { return bitmap.bitCount() == 8; }

// The covered box with each corner cut by the matching quarter of an ellipse covering
// ew x eh pixels; below 2 x 2 that ellipse cuts nothing.
void fillRounded(PackedBitmap& bitmap, const Covered& c, int ew, int eh, std::uint8_t value) {
  if (!isGrey(bitmap) || c.empty()) return;
  // Only rows inside the bitmap are visited, so a huge box costs no more than the bitmap.
  const int firstRow = std::max(c.y0, 0), lastRow = std::min(c.y1, bitmap.height() - 1);
  const int cornerRows = (eh + 1) / 2;  // at the top, and as many again at the bottom
  for (int y = firstRow; y <= lastRow; ++y) {
    const int fromTop = y - c.y0, fromBottom = c.y1 - y;
    int inset = 0;
    if (ew >= 2 && eh >= 2) {
      if (fromTop < cornerRows) inset = ellipseInset(ew, eh, fromTop);
      if (fromBottom < cornerRows) inset = std::max(inset, ellipseInset(ew, eh, eh - 1 - fromBottom));
    }
    span(bitmap, y, c.x0 + inset, c.x1 - inset, value);
  }
}

}  // namespace

void fillRectangle(PackedBitmap& bitmap, int left, int top, int right, int bottom, std::uint8_t value) {
  fillRounded(bitmap, coveredBox(left, top, right, bottom), 0, 0, value);
}

void fillEllipse(PackedBitmap& bitmap, int left, int top, int right, int bottom, std::uint8_t value) {
  const Covered c = coveredBox(left, top, right, bottom);
  fillRounded(bitmap, c, c.width(), c.height(), value);
}

void fillRoundRectangle(PackedBitmap& bitmap, int left, int top, int right, int bottom, int cornerWidth,
                        int cornerHeight, std::uint8_t value) {
  const Covered c = coveredBox(left, top, right, bottom);
  const auto cornerSide = [](int size, int side) {
    return static_cast<int>(std::clamp<long long>(std::llabs(static_cast<long long>(size)) - 1, 0, side));
  };
  fillRounded(bitmap, c, cornerSide(cornerWidth, c.width()), cornerSide(cornerHeight, c.height()), value);
}

}  // namespace tsl
