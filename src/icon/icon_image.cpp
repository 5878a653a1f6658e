/*
 * Builds and reads icon image records, each one byte block whose six little-endian header words
 * describe the colour bitmap and optional mask that follow it. build and fromBitmap32 make records
 * from bitmaps, and fromBytes checks and copies a block from elsewhere. The accessors read header
 * words in place, so the block is the record's only pixel state, and colourBitmap relies on every
 * record having passed through one of these makers.
 */
#include "icon/icon_image.h"

#include <new>

#include "icon/byte_order.h"

namespace tsl {

// Word i sits at byte 4 * i, so word(4), the colour size, is read from byte 16; values are signed.
int IconImage::word(int i) const { return readLe32s(block_.data() + 4 * i); }

std::optional<IconImage> IconImage::build(const PackedBitmap& colour, const PackedBitmap* alpha,
                                          const PackedBitmap* mask, int width, int height,
                                          int depth, std::uint32_t reserved) {
  std::optional<PackedBitmap> merged;
  if (alpha) {
    // The merge always yields 32 bits, while the depth word is written as the caller passes it.
    merged = mergeAlpha(colour, *alpha);
    if (!merged) return {};
  }
  const auto colourBytes = merged ? merged->bytes() : colour.bytes();
  const auto maskBytes = mask ? mask->bytes() : std::span<const std::uint8_t>{};
  IconImage image;
  try {
    image.block_.resize(kHeaderSize + colourBytes.size() + maskBytes.size());
  } catch (const std::bad_alloc&) {
    return {};
  }
  std::uint8_t* p = image.block_.data();
  writeLe32(p, static_cast<std::uint32_t>(width));
  writeLe32(p + 4, static_cast<std::uint32_t>(height));
  writeLe32(p + 8, static_cast<std::uint32_t>(depth));
  writeLe32(p + 12, reserved);
  writeLe32(p + 16, static_cast<std::uint32_t>(colourBytes.size()));
  writeLe32(p + 20, static_cast<std::uint32_t>(maskBytes.size()));
  std::copy(colourBytes.begin(), colourBytes.end(), p + kHeaderSize);
  std::copy(maskBytes.begin(), maskBytes.end(), p + kHeaderSize + colourBytes.size());
  return image;
}

std::optional<IconImage> IconImage::fromBitmap32(const PackedBitmap& colour32) {
  if (colour32.bitCount() != 32) return {};
  return build(colour32, nullptr, nullptr, colour32.width(), colour32.height(), 32);
}

std::optional<IconImage> IconImage::fromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize) return {};
  const std::int32_t colourSize = readLe32s(bytes.data() + 16);
  const std::int32_t maskSize = readLe32s(bytes.data() + 20);
  // The colour size must equal the wrapped bitmap's own length exactly, so colourBytes and
  // maskBytes each cover one whole bitmap with no slack between them.
  if (colourSize <= 0 || maskSize < 0) return {};
  const std::size_t total = kHeaderSize + std::size_t(colourSize) + std::size_t(maskSize);
  if (total > bytes.size()) return {};
  auto colour = PackedBitmap::wrap(bytes.subspan(kHeaderSize, std::size_t(colourSize)));
  if (!colour || colour->bytes().size() != std::size_t(colourSize)) return {};
  if (maskSize > 0) {
    auto mask = PackedBitmap::wrap(bytes.subspan(kHeaderSize + colourSize, std::size_t(maskSize)));
    if (!mask || mask->bitCount() != 1 || mask->bytes().size() != std::size_t(maskSize)) return {};
  }
  IconImage image;
  // Bytes past the mask are dropped; storage and hotspot start at their defaults.
  image.block_.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(total));
  return image;
}

PackedBitmap IconImage::colourBitmap() const {
  // A record is only ever made from well-formed bitmaps, so lifting one out cannot fail
  // for any reason but memory.
  auto bmp = PackedBitmap::wrap(colourBytes());
  if (!bmp) throw std::bad_alloc();
  return std::move(*bmp);
}

std::optional<PackedBitmap> IconImage::maskBitmap() const {
  if (maskSize() == 0) return {};
  return PackedBitmap::wrap(maskBytes());
}

}  // namespace tsl
