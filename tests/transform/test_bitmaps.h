#pragma once
// Small bitmaps for the transform tests, built in code.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "icon/packed_bitmap.h"

namespace tsl::bitmaps {

// Deterministic pixel noise at any depth; palettes are the standard ones for the depth.
inline PackedBitmap noiseBitmap(int width, int height, int bits, std::uint32_t seed) {
  const Palette pal = bits == 1 ? standardPalette(0) : bits == 4 ? standardPalette(1) : standardPalette(8);
  PackedBitmap b = *PackedBitmap::create(width, height, bits <= 8 ? pal : Palette{}, bits);
  std::uint32_t state = seed * 2654435761u + 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      b.setPixel(x, y, state ^ (state >> 13));
    }
  return b;
}

// An 8-bit grey bitmap with the given rows, top first.
inline PackedBitmap greyBitmap(int width, std::initializer_list<int> values) {
  const int height = static_cast<int>(values.size()) / width;
  PackedBitmap b = *PackedBitmap::create(width, height, standardPalette(8), 8);
  int i = 0;
  for (int v : values) b.setPixel(i % width, i / width, static_cast<PixelValue>(v)), ++i;
  return b;
}

// A disc of `colour` filling an n x n picture, its edge covered by area (4 x 4 samples) and
// shown in the alpha; every hidden pixel is black, what halos are made of.
inline PackedBitmap softDisc(int n, PixelValue colour) {
  PackedBitmap b = *PackedBitmap::create(n, n, 32);
  const double radius = 0.47 * n;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      int inside = 0;
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
          const double dx = x + (i + 0.5) / 4 - n / 2.0, dy = y + (j + 0.5) / 4 - n / 2.0;
          inside += dx * dx + dy * dy < radius * radius;
        }
      if (inside) b.setPixel(x, y, (colour & 0xFFFFFFu) | static_cast<PixelValue>(inside * 255 / 16) << 24);
    }
  return b;
}

// The pixel values row by row, top first.
inline std::vector<PixelValue> pixelsOf(const PackedBitmap& b) {
  std::vector<PixelValue> out;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) out.push_back(b.pixel(x, y));
  return out;
}

}  // namespace tsl::bitmaps
