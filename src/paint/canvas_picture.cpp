#include "paint/canvas_picture.h"

#include "icon/pixel.h"
#include "icon/row_view.h"

namespace tsl {

std::optional<CanvasPicture> composeCanvas(const PackedBitmap& colour, const PackedBitmap& alpha,
                                           std::uint32_t back) {
  if (colour.bitCount() != 24 || alpha.bitCount() != 8 || colour.width() != alpha.width() ||
      colour.height() != alpha.height())
    return std::nullopt;
  const unsigned backR = back & 0xFFu, backG = back >> 8 & 0xFFu, backB = back >> 16 & 0xFFu;
  const Plane<const std::uint8_t> colourRows = planeOf(colour), alphaRows = planeOf(alpha);
  CanvasPicture out{colour.width(), colour.height(), {}};
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  std::uint32_t* dst = out.pixels.data();
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* c = colourRows.row(y);  // blue, green, red
    const std::uint8_t* a = alphaRows.row(y);
    for (int x = 0; x < out.width; ++x, c += 3) {
      const unsigned k = a[x];
      *dst++ = 0xFF000000u | unsigned{blend(backR, c[2], k)} << 16 | unsigned{blend(backG, c[1], k)} << 8 |
               blend(backB, c[0], k);
    }
  }
  return out;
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
