#pragma once
// The 32-bit pixel word every pixel read and write passes through.
#include <cstdint>

namespace tsl {

// Red in bits 0-7, green 8-15, blue 16-23, alpha 24-31 (straight, 255 opaque).
using PixelValue = std::uint32_t;

inline constexpr PixelValue kNoPixel = 0xFFFFFFFFu;  // outside the bitmap, or no such depth

constexpr std::uint8_t redOf(PixelValue p) { return static_cast<std::uint8_t>(p); }
constexpr std::uint8_t greenOf(PixelValue p) { return static_cast<std::uint8_t>(p >> 8); }
constexpr std::uint8_t blueOf(PixelValue p) { return static_cast<std::uint8_t>(p >> 16); }
constexpr std::uint8_t alphaOf(PixelValue p) { return static_cast<std::uint8_t>(p >> 24); }

constexpr PixelValue makePixel(unsigned r, unsigned g, unsigned b, unsigned a = 0) {
  return (r & 0xFFu) | (g & 0xFFu) << 8 | (b & 0xFFu) << 16 | (a & 0xFFu) << 24;
}

// p moved towards q with weight m (0 to 255): (p x (255 - m)) / 255 + (q x m) / 255, each
// quotient truncated. Every blend of colour or alpha by a coverage or alpha goes through here.
constexpr std::uint8_t blend(unsigned p, unsigned q, unsigned m) {
  return static_cast<std::uint8_t>(p * (255 - m) / 255 + q * m / 255);
}

// The colour weight for blend() when the same stroke also moves the pixel's alpha from `alpha`
// towards `level` (all 0 to 255). What shows is colour x alpha, so the new colour takes the
// share of what will show that the new paint covers: m·L / (m·L + a·(255 − m)), rounded.
// At alpha 255 and level 255 it is m exactly; at alpha 0 any paint takes its colour whole (an
// invisible colour never tints an edge); at level 0 (erasing) the colour stays.
constexpr std::uint8_t coverWeight(unsigned m, unsigned level, unsigned alpha) {
  const unsigned paint = m * level, under = alpha * (255 - m);
  if (paint == 0) return 0;
  return static_cast<std::uint8_t>((255 * paint + (paint + under) / 2) / (paint + under));
}

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace tsl
