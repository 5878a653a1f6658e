#pragma once
// Typed rows of a packed bitmap for loops that touch every pixel: row 0 is the top and the step
// is signed, so bottom-up bitmaps and plain top-down buffers read the same way. The per-pixel
// accessors of PackedBitmap stay for code that is not hot.
#include <cstddef>
#include <cstdint>

#include "icon/packed_bitmap.h"

namespace tsl {

// Rows of interleaved channel samples (1 for grey, 3 for blue-green-red, 4 with alpha).
template <typename T>
struct Plane {
  T* origin = nullptr;
  std::ptrdiff_t step = 0;  // samples from one row to the next
  int width = 0, height = 0;
  T* row(int y) const { return origin + step * y; }
};

// A top-down buffer of `channels` samples per pixel, rows packed without padding.
template <typename T>
Plane<T> planeOf(T* data, int width, int height, int channels) {
  return {data, static_cast<std::ptrdiff_t>(width) * channels, width, height};
}

inline Plane<const std::uint8_t> planeOf(const PackedBitmap& b) {
  return {b.row(0), -static_cast<std::ptrdiff_t>(b.stride()), b.width(), b.height()};
}
inline Plane<std::uint8_t> planeOf(PackedBitmap& b) {
  return {b.row(0), -static_cast<std::ptrdiff_t>(b.stride()), b.width(), b.height()};
}

// Samples per pixel of the 8-, 24- and 32-bit depths; 0 for the others.
constexpr int channelsOf(int bits) { return bits == 8 ? 1 : bits == 24 ? 3 : bits == 32 ? 4 : 0; }

}  // namespace tsl
