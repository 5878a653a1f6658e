#include "paint/canvas_picture.h"

#include <algorithm>

#include "icon/pixel.h"
#include "icon/row_view.h"

namespace tsl {

namespace {

// The box of the planes composed into the same box of `out`; the box lies inside both.
void composeBox(CanvasPicture& out, const PackedBitmap& colour, const PackedBitmap& alpha,
                std::uint32_t back, Rect box) {
  const unsigned backR = back & 0xFFu, backG = back >> 8 & 0xFFu, backB = back >> 16 & 0xFFu;
  const Plane<const std::uint8_t> colourRows = planeOf(colour), alphaRows = planeOf(alpha);
  for (int y = box.y; y < box.y + box.height; ++y) {
    const std::uint8_t* c = colourRows.row(y) + 3 * box.x;  // blue, green, red
    const std::uint8_t* a = alphaRows.row(y) + box.x;
    std::uint32_t* dst = out.pixels.data() + static_cast<std::size_t>(y) * out.width + box.x;
    for (int x = 0; x < box.width; ++x, c += 3) {
      const unsigned k = a[x];
      dst[x] = 0xFF000000u | unsigned{blend(backR, c[2], k)} << 16 | unsigned{blend(backG, c[1], k)} << 8 |
               blend(backB, c[0], k);
    }
  }
}

}  // namespace

std::optional<CanvasPicture> composeCanvas(const PackedBitmap& colour, const PackedBitmap& alpha,
                                           std::uint32_t back) {
  if (!planesFit(colour, alpha)) return std::nullopt;
  CanvasPicture out{colour.width(), colour.height(), {}};
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  composeBox(out, colour, alpha, back, Rect{0, 0, out.width, out.height});
  return out;
}

void recomposeCanvas(CanvasPicture& picture, const PackedBitmap& colour, const PackedBitmap& alpha,
                     std::uint32_t back, Rect box) {
  if (!planesFit(colour, alpha) || colour.width() != picture.width || colour.height() != picture.height)
    return;
  const int left = std::max(box.x, 0), top = std::max(box.y, 0);
  const int right = std::min(box.x + box.width, picture.width);
  const int bottom = std::min(box.y + box.height, picture.height);
  if (left >= right || top >= bottom) return;
  composeBox(picture, colour, alpha, back, Rect{left, top, right - left, bottom - top});
}

void premultipliedBox(const PackedBitmap& colour, const PackedBitmap& alpha, Rect box, std::uint32_t* out,
                      std::size_t stride) {
  if (!planesFit(colour, alpha)) return;
  const int left = std::max(box.x, 0), top = std::max(box.y, 0);
  const int right = std::min(box.x + box.width, colour.width());
  const int bottom = std::min(box.y + box.height, colour.height());
  const Plane<const std::uint8_t> colourRows = planeOf(colour), alphaRows = planeOf(alpha);
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* c = colourRows.row(y) + 3 * left;  // blue, green, red
    const std::uint8_t* a = alphaRows.row(y);
    std::uint32_t* dst = out + static_cast<std::size_t>(y) * stride;
    for (int x = left; x < right; ++x, c += 3) {
      const unsigned k = a[x];
      const auto times = [k](unsigned v) { return (v * k + 127) / 255; };
      dst[x] = k << 24 | times(c[2]) << 16 | times(c[1]) << 8 | times(c[0]);
    }
  }
}

void placePicture(CanvasPicture& picture, const CanvasPicture& part, int left, int top) {
  const int x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int x1 = std::min(left + part.width, picture.width), y1 = std::min(top + part.height, picture.height);
  for (int y = y0; y < y1; ++y)
    std::copy_n(part.pixels.data() + static_cast<std::size_t>(y - top) * part.width + (x0 - left), std::max(x1 - x0, 0),
                picture.pixels.data() + static_cast<std::size_t>(y) * picture.width + x0);
}

void invertLattice(CanvasPicture& picture, int stepX, int stepY) {
  if (stepX < 1 || stepY < 1) return;
  for (int y = 0; y < picture.height; y += stepY) {
    std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
    for (int x = 0; x < picture.width; x += stepX) row[x] ^= 0x00FFFFFFu;
  }
}

CanvasPicture framePicture(const CanvasPicture& cache, const GridLattice& grid) {
  CanvasPicture frame = cache;
  if (grid.shown) invertLattice(frame, grid.stepX, grid.stepY);
  return frame;
}

}  // namespace tsl
