#pragma once
// A packed device-independent bitmap in one owned block: 40-byte header, palette for
// depths up to 8, bottom-up rows padded to 4 bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "icon/picture_limits.h"
#include "icon/geometry.h"
#include "icon/pixel.h"
#include "platform/zeroed_memory.h"

namespace tsl {

using Palette = std::vector<Rgb>;

// 1 -> 1, 2..4 -> 4, 5..8 -> 8, 9..24 -> 24, anything else -> 32.
int normaliseDepth(int depth);

// Largest bitmap we agree to hold: the largest picture a user may hand over, at 32 bits; far
// beyond any icon, small enough to never exhaust memory.
inline constexpr int kMaxBitmapSide = static_cast<int>(kMaxPictureSide);
inline constexpr std::size_t kMaxBitmapBytes = std::size_t{kMaxPicturePixels} * 4;

class PackedBitmap {
 public:
  // Zero-filled bitmap; the palette (up to 256 entries) fills the first entries of the
  // 2^bits table. None when the size is not positive, too large or cannot be allocated.
  static std::optional<PackedBitmap> create(int width, int height, std::span<const Rgb> palette,
                                            int depth);
  static std::optional<PackedBitmap> create(int width, int height, int depth) {
    return create(width, height, {}, depth);
  }
  // Copies a block laid out as above; none when the header does not describe a bitmap that
  // fits inside the block (bottom-up, 1/4/8/24/32 bits, palette at byte 40).
  static std::optional<PackedBitmap> wrap(std::span<const std::uint8_t> bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  int bitCount() const { return bits_; }
  std::size_t stride() const { return stride_; }
  std::size_t paletteSize() const { return bits_ <= 8 ? std::size_t{1} << bits_ : 0; }
  std::size_t pixelOffset() const { return pixelOffset_; }

  // y = 0 is the top row; outside the bitmap gives kNoPixel and setPixel does nothing.
  PixelValue pixel(int x, int y) const;
  void setPixel(int x, int y, PixelValue value);

  Palette palette() const;
  void setPaletteEntry(std::size_t index, Rgb colour);

  // Row y counted from the top, as stored (bottom-up in the block).
  std::uint8_t* row(int y) { return block_.data() + pixelOffset_ + stride_ * (height_ - 1 - y); }
  const std::uint8_t* row(int y) const {
    return block_.data() + pixelOffset_ + stride_ * (height_ - 1 - y);
  }

  std::span<const std::uint8_t> bytes() const { return block_; }
  std::span<std::uint8_t> pixelBytes() { return {block_.data() + pixelOffset_, stride_ * height_}; }
  std::span<const std::uint8_t> pixelBytes() const {
    return {block_.data() + pixelOffset_, stride_ * height_};
  }

  friend bool operator==(const PackedBitmap& a, const PackedBitmap& b) { return a.block_ == b.block_; }

 private:
  PackedBitmap() = default;
  void setGeometry();

  std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>> block_;
  int width_ = 0, height_ = 0, bits_ = 0;
  std::size_t stride_ = 0, pixelOffset_ = 0;
};

// Standard palettes: 0 black and white, 1 the sixteen colours, 8 the grey ramp.
Palette standardPalette(int kind);

// Conversions; each returns a new bitmap of the same size, or none when it cannot be made.
std::optional<PackedBitmap> to24Bits(const PackedBitmap& source);  // 1 bit: black/white
std::optional<PackedBitmap> to32Bits(const PackedBitmap& source);  // alpha 255
std::optional<PackedBitmap> mergeAlpha(const PackedBitmap& colour, const PackedBitmap& alpha);
std::optional<PackedBitmap> colourOf(const PackedBitmap& source32);  // 24 bits
std::optional<PackedBitmap> alphaOf(const PackedBitmap& source32);   // 8 bits, grey ramp

// A picture as the editor works on it: 24-bit colour and 8-bit alpha (the grey ramp's palette)
// of one size, the pair colourOf and alphaOf make.
struct PicturePlanes {
  PackedBitmap colour, alpha;
};
// Zero-filled planes; none when either cannot be made.
std::optional<PicturePlanes> createPlanes(int width, int height);
// Row y of both planes from one row of 32-bit pixels (blue, green, red, alpha), so that a reader
// can split a picture as it decodes it, without a 32-bit copy of the whole.
void putRow(PicturePlanes& planes, int y, const std::uint8_t* bgra);
// colourOf and alphaOf in one pass; none when memory runs out.
std::optional<PicturePlanes> splitPlanes(const PackedBitmap& source32);

// A crop of `plane` (8, 24 or 32 bits) over `box`, which must lie inside it; none when memory
// runs out.
std::optional<PackedBitmap> cropPlane(const PackedBitmap& plane, Rect box);

// Whether the two make a pair of working planes: 24-bit colour and 8-bit alpha of one size.
inline bool planesFit(const PackedBitmap& colour, const PackedBitmap& alpha) {
  return colour.bitCount() == 24 && alpha.bitCount() == 8 && colour.width() == alpha.width() &&
         colour.height() == alpha.height();
}

}  // namespace tsl
