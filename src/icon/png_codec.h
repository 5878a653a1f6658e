#pragma once
// PNG streams to and from packed bitmaps, entirely in memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "icon/packed_bitmap.h"

namespace tsl {

// Pulls up to n bytes of the stream into dst and returns how many were given (0 at the end).
using PngInput = std::function<std::size_t(std::uint8_t* dst, std::size_t n)>;

struct PngSize {
  std::uint32_t width = 0, height = 0;
};

// Width and height from the IHDR chunk that must follow the signature; none otherwise.
std::optional<PngSize> pngSize(std::span<const std::uint8_t> head);

// Decodes one PNG stream (data after its end is ignored) into a bitmap of 32 bits with
// straight alpha when the stream has transparency, else 24 bits, or 8 bits with the palette
// for palette images of any depth. None for a broken stream or a picture larger than maxSide.
std::optional<PackedBitmap> decodePng(const PngInput& input, std::uint32_t maxSide = kMaxBitmapSide);
std::optional<PackedBitmap> decodePng(std::span<const std::uint8_t> data,
                                      std::uint32_t maxSide = kMaxBitmapSide);

// The same stream as colour and alpha planes, as decodePng's bitmap read at 32 bits would give
// them (palette and grey expanded, alpha 255 where the stream has none), split row by row as
// it is decoded.
std::optional<PicturePlanes> decodePngPlanes(std::span<const std::uint8_t> data,
                                             std::uint32_t maxSide = kMaxBitmapSide);

// Encodes a 32-bit bitmap as an 8-bit RGBA PNG with its alpha; other depths are converted
// first (alpha 255). None only when memory runs out.
std::optional<std::vector<std::uint8_t>> encodePng(const PackedBitmap& bitmap);

}  // namespace tsl
