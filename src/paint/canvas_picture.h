#pragma once
// The editor's picture of the working image: the colour plane laid over a background colour by
// the alpha plane, and the grid lattice shown on a copy of it for each painted frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "icon/packed_bitmap.h"

#include "icon/geometry.h"

namespace tsl {

// Top row first; each pixel is 0xFFRRGGBB, the layout a display image wraps without copying.
struct CanvasPicture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  friend bool operator==(const CanvasPicture&, const CanvasPicture&) = default;
};

// Per channel: (c x a) / 255 + (b x (255 - a)) / 255, each quotient truncated. `colour` is the
// 24-bit plane, `alpha` the 8-bit plane of the same size, `back` 0x00BBGGRR. None when the
// planes do not fit together.
std::optional<CanvasPicture> composeCanvas(const PackedBitmap& colour, const PackedBitmap& alpha,
                                           std::uint32_t back);

// Composes only the pixels of `box` again (after a tool changed them); the rest of `picture`
// stays. The box is held to the picture, which must be the planes' size.
void recomposeCanvas(CanvasPicture& picture, const PackedBitmap& colour, const PackedBitmap& alpha,
                     std::uint32_t back, Rect box);

// The box of the planes as premultiplied 0xAARRGGBB pixels into `out` (whose pixel (0, 0) is
// image pixel (0, 0), rows `stride` pixels apart), rounded: what a display image draws over any
// background. The box is held to the planes.
void premultipliedBox(const PackedBitmap& colour, const PackedBitmap& alpha, Rect box, std::uint32_t* out,
                      std::size_t stride);

// `part` laid into `picture` with its top left at (left, top), clipped to the picture.
void placePicture(CanvasPicture& picture, const CanvasPicture& part, int left, int top);

struct GridLattice {
  bool shown = false;  // both the grid's show and active settings
  int stepX = 16, stepY = 16;
};

// Inverts red, green and blue of every pixel whose column is a multiple of stepX and whose row
// is a multiple of stepY (row and column 0 included): points at the grid crossings, not lines.
// Steps below 1 show nothing.
void invertLattice(CanvasPicture& picture, int stepX, int stepY);

// The picture to paint this frame: the cached composition with the lattice when it is shown.
// The cache stays as it was, so each frame carries the lattice exactly once.
CanvasPicture framePicture(const CanvasPicture& cache, const GridLattice& grid);

}  // namespace tsl
