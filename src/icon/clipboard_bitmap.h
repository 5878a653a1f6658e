#pragma once
// Bitmaps as the clipboard carries them: a packed device-independent bitmap (info header,
// masks or palette, rows). Whatever another program put there is read with every size checked
// against the data; what we put there is 32 bits with straight alpha.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "icon/packed_bitmap.h"

namespace tsl {

// A 32-bit bitmap with straight alpha, or none when the data is not a bitmap we can read
// safely. Accepted: 40, 52, 56, 108 and 124-byte headers; 1, 4 and 8 bits with a palette of
// biClrUsed entries (all 2^bits when 0; indices past it are black); 16 and 32 bits plain or
// through bit-field masks; 24 bits; rows bottom-up or, with a negative height, top-down; a
// .bmp file's 14-byte header in front. At 32 bits the fourth byte is alpha (or the alpha mask
// when one is given); every other depth is opaque. Refused: compressed rows, any size the data
// does not hold, and pictures beyond the bitmap limits or the pixel budget of outside data.
std::optional<PackedBitmap> readClipboardBitmap(std::span<const std::uint8_t> data);

// What Paste keeps: the same bitmap as colour and alpha planes, split row by row as it is read,
// so that a large picture is never held at 32 bits besides.
std::optional<PicturePlanes> readClipboardPlanes(std::span<const std::uint8_t> data);

// A PNG stream from the clipboard as planes, with the pixels decodePng and readClipboardBitmap
// give together (palette and grey expanded, alpha 255 where the stream has none), under the
// same limits.
std::optional<PicturePlanes> readClipboardPng(std::span<const std::uint8_t> png);

// Whether a picture of this size may come from the clipboard: within the bitmap limits at 32
// bits and within kMaxPicturePixels.
bool clipboardPictureFits(std::int64_t width, std::int64_t height);

// The bitmap Copy hands over: the colour (24 bits) and alpha (8 bits) merged into 32 bits,
// 40-byte header, rows bottom-up, biSizeImage 4 x width x height, no palette. When the merge
// cannot be made the colour bitmap goes alone.
std::vector<std::uint8_t> writeClipboardBitmap(const PackedBitmap& colour, const PackedBitmap& alpha);

// The same bitmap as a .bmp file (the file header in front), the form other programs of this
// desktop exchange as "image/bmp".
std::vector<std::uint8_t> bmpFileOf(std::span<const std::uint8_t> dib);

}  // namespace tsl
