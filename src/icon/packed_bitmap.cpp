/*
 * Creates, copies and edits bitmaps held in one block laid out as an info header, a palette and
 * bottom-up rows. It also converts between depths and between a 32-bit picture and the editor's
 * pair of colour and alpha planes. create and wrap both finish with setGeometry, which caches
 * width, height, depth, stride and pixel offset so pixel access never reparses the header. Every
 * row access maps a top-based y onto bottom-up storage; conversions create a new bitmap and fill
 * it pixel by pixel, or by copying bytes row by row for common depth pairs.
 */
#include "icon/packed_bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "icon/byte_order.h"
#include "icon/ico_layout.h"

namespace tsl {

namespace {

bool supportedDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// Depths up to 8 carry a full 2^bits table, so 4 bits gives 16 entries and 8 gives 256; 24 and 32
// carry none.
std::size_t paletteEntries(int bits) { return bits <= 8 ? std::size_t{1} << bits : 0; }

}  // namespace

// Rounds up to the next supported depth, so 16 becomes 24; zero, negatives and anything above 24
// become 32.
int normaliseDepth(int depth) {
  if (depth == 1) return 1;
  if (depth >= 2 && depth <= 4) return 4;
  if (depth >= 5 && depth <= 8) return 8;
  if (depth >= 9 && depth <= 24) return 24;
  return 32;
}

std::optional<PackedBitmap> PackedBitmap::create(int width, int height, std::span<const Rgb> palette,
                                                 int depth) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return {};
  const int bits = normaliseDepth(depth);
  const std::size_t stride = ico::stride(bits, width);
  const std::size_t entries = paletteEntries(bits);
  const std::size_t pixelBytes = stride * height;
  if (pixelBytes > kMaxBitmapBytes) return {};
  PackedBitmap bmp;
  // An allocation failure gives none rather than an exception, and pixels and unset palette
  // entries start at zero.
  try {
    bmp.block_ = decltype(bmp.block_)(ico::kBmpHeaderSize + 4 * entries + pixelBytes);  // zeroed
  } catch (const std::bad_alloc&) {
    return {};
  }
  std::uint8_t* h = bmp.block_.data();
  writeLe32(h + ico::kBmpSize, ico::kBmpHeaderSize);
  writeLe32(h + ico::kBmpWidth, static_cast<std::uint32_t>(width));
  writeLe32(h + ico::kBmpHeight, static_cast<std::uint32_t>(height));
  writeLe16(h + ico::kBmpPlanes, 1);
  writeLe16(h + ico::kBmpBitCount, static_cast<std::uint16_t>(bits));
  writeLe32(h + ico::kBmpSizeImage, static_cast<std::uint32_t>(pixelBytes));
  // Both fields name the full table, matching the 2^bits entries that wrap and setGeometry assume.
  writeLe32(h + ico::kBmpClrUsed, static_cast<std::uint32_t>(entries));
  writeLe32(h + ico::kBmpClrImportant, static_cast<std::uint32_t>(entries));
  bmp.setGeometry();
  // A shorter palette leaves the remaining entries black; a longer one, or any palette at 24 or 32
  // bits, is cut to the table size.
  const std::size_t given = std::min(palette.size(), entries);
  for (std::size_t i = 0; i < given; ++i) bmp.setPaletteEntry(i, palette[i]);
  return bmp;
}

std::optional<PackedBitmap> PackedBitmap::wrap(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < ico::kBmpHeaderSize) return {};
  const std::int32_t width = readLe32s(bytes.data() + ico::kBmpWidth);
  const std::int32_t height = readLe32s(bytes.data() + ico::kBmpHeight);
  const int bits = readLe16(bytes.data() + ico::kBmpBitCount);
  // Height must be positive, so a top-down bitmap is refused; the palette is taken as the full
  // 2^bits table at byte 40 whatever the header's colour counts say.
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return {};
  if (!supportedDepth(bits)) return {};
  const std::size_t need = ico::kBmpHeaderSize + 4 * paletteEntries(bits) +
                           ico::stride(bits, width) * static_cast<std::size_t>(height);
  // The input may be longer than needed, but only the bitmap's own bytes are copied, so bytes()
  // has exactly need bytes, which IconImage::fromBytes compares against.
  if (need > bytes.size() || need - ico::kBmpHeaderSize > kMaxBitmapBytes) return {};
  PackedBitmap bmp;
  try {
    bmp.block_ = decltype(bmp.block_)(need);
    std::memcpy(bmp.block_.data(), bytes.data(), need);
  } catch (const std::bad_alloc&) {
    return {};
  }
  bmp.setGeometry();
  return bmp;
}

// Must run after the header in block_ is final; create and wrap both call it last.
void PackedBitmap::setGeometry() {
  const std::uint8_t* h = block_.data();
  width_ = readLe32s(h + ico::kBmpWidth);
  height_ = readLe32s(h + ico::kBmpHeight);
  bits_ = readLe16(h + ico::kBmpBitCount);
  stride_ = ico::stride(bits_, width_);
  pixelOffset_ = ico::kBmpHeaderSize + 4 * paletteEntries(bits_);
}

PixelValue PackedBitmap::pixel(int x, int y) const {
  // Depths up to 8 give a palette index, not a colour; 24-bit pixels read as opaque.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kNoPixel;
  const std::uint8_t* r = row(y);
  switch (bits_) {
    // The top bit of a byte is its leftmost pixel: x = 10 reads byte 1, shifted right by 7 - 2 =
    // 5.
    case 1: return (r[x / 8] >> (7 - x % 8)) & 1u;
    // An even x is the high nibble, so x = 3 is the low nibble of byte 1.
    case 4: return x % 2 == 0 ? r[x / 2] >> 4 : r[x / 2] & 0x0Fu;
    case 8: return r[x];
    case 24: {
      const std::uint8_t* p = r + 3 * x;
      // Stored as blue, green, red, so the bytes are reversed into makePixel's order.
      return makePixel(p[2], p[1], p[0], 255);
    }
    case 32: {
      const std::uint8_t* p = r + 4 * x;
      return makePixel(p[2], p[1], p[0], p[3]);
    }
    default: return kNoPixel;
  }
}

void PackedBitmap::setPixel(int x, int y, PixelValue value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* r = row(y);
  switch (bits_) {
    case 1: {
      const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (x % 8));
      if (value) r[x / 8] |= mask;
      else r[x / 8] &= static_cast<std::uint8_t>(~mask);
      break;
    }
    case 4: {
      std::uint8_t& b = r[x / 2];
      // Only the value's low four bits are kept, and the byte's other nibble is preserved.
      const std::uint8_t v = value & 0x0Fu;
      b = x % 2 == 0 ? static_cast<std::uint8_t>((b & 0x0F) | v << 4)
                     : static_cast<std::uint8_t>((b & 0xF0) | v);
      break;
    }
    case 8: r[x] = static_cast<std::uint8_t>(value); break;
    case 24: {
      std::uint8_t* p = r + 3 * x;
      p[0] = blueOf(value), p[1] = greenOf(value), p[2] = redOf(value);
      break;
    }
    case 32: {
      std::uint8_t* p = r + 4 * x;
      p[0] = blueOf(value), p[1] = greenOf(value), p[2] = redOf(value), p[3] = alphaOf(value);
      break;
    }
    default: break;
  }
}

Palette PackedBitmap::palette() const {
  Palette out(paletteSize());
  const std::uint8_t* p = block_.data() + ico::kBmpHeaderSize;
  // Entries are blue, green, red, reserved quads; 24- and 32-bit bitmaps give an empty palette.
  for (std::size_t i = 0; i < out.size(); ++i, p += 4) out[i] = Rgb{p[2], p[1], p[0]};
  return out;
}

void PackedBitmap::setPaletteEntry(std::size_t index, Rgb c) {
  // Indices past the table are ignored, and the reserved byte is written as 0.
  if (index >= paletteSize()) return;
  std::uint8_t* p = block_.data() + ico::kBmpHeaderSize + 4 * index;
  p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = 0;
}

Palette standardPalette(int kind) {
  switch (kind) {
    case 0: return {{0, 0, 0}, {255, 255, 255}};
    case 1:
      return {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
              {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
              {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    case 8: {
      Palette ramp(256);
      for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        ramp[i] = {v, v, v};
      }
      return ramp;
    }
    default: return {};
  }
}

namespace {

// Colour of every pixel as a PixelValue with the given alpha, palettes resolved.
template <typename Write>
void forEachColour(const PackedBitmap& src, bool oneBitBlackWhite, Write write) {
  const int w = src.width(), h = src.height();
  // At 24 and 32 bits the value's top byte is cleared, so a 32-bit source's alpha does not pass
  // through.
  if (src.bitCount() >= 24) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) write(x, y, src.pixel(x, y) & 0x00FFFFFFu);
    return;
  }
  // With oneBitBlackWhite, a 1-bit source ignores its own palette: index 0 is black and 1 is
  // white.
  Palette pal = oneBitBlackWhite && src.bitCount() == 1 ? standardPalette(0) : src.palette();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb c = pal[src.pixel(x, y)];
      write(x, y, makePixel(c.r, c.g, c.b));
    }
}

}  // namespace

std::optional<PackedBitmap> to24Bits(const PackedBitmap& src) {
  auto out = PackedBitmap::create(src.width(), src.height(), 24);
  if (!out) return {};
  forEachColour(src, true, [&](int x, int y, PixelValue c) { out->setPixel(x, y, c); });
  return out;
}

std::optional<PackedBitmap> to32Bits(const PackedBitmap& src) {
  auto out = PackedBitmap::create(src.width(), src.height(), 32);
  if (!out) return {};
  // Here a 1-bit source keeps its own palette colours, and every pixel is made opaque.
  forEachColour(src, false, [&](int x, int y, PixelValue c) { out->setPixel(x, y, c | 0xFF000000u); });
  return out;
}

std::optional<PackedBitmap> mergeAlpha(const PackedBitmap& colour, const PackedBitmap& alpha) {
  auto out = PackedBitmap::create(colour.width(), colour.height(), 32);
  if (!out) return {};
  const int w = colour.width(), h = colour.height();
  for (int y = 0; y < h; ++y) {
    std::uint8_t* d = out->row(y);
    // Row fast path: with 24-bit colour and an 8-bit alpha wide enough and holding this row, bytes
    // are copied, and the alpha index becomes the alpha byte, which under the grey ramp equals its
    // grey level.
    if (colour.bitCount() == 24 && alpha.bitCount() == 8 && alpha.width() >= w && alpha.height() > y) {
      const std::uint8_t* c = colour.row(y);
      const std::uint8_t* a = alpha.row(y);
      for (int x = 0; x < w; ++x, d += 4, c += 3) d[0] = c[0], d[1] = c[1], d[2] = c[2], d[3] = a[x];
      continue;
    }
    for (int x = 0; x < w; ++x) {
      const PixelValue c = colour.pixel(x, y);
      const PixelValue a = alpha.pixel(x, y);
      // Otherwise the colour value's low 24 bits are kept, with alpha's pixel value as the top
      // byte.
      out->setPixel(x, y, (c & 0x00FFFFFFu) | (a << 24));
    }
  }
  return out;
}

std::optional<PackedBitmap> colourOf(const PackedBitmap& src) {
  auto out = PackedBitmap::create(src.width(), src.height(), 24);
  if (!out) return {};
  for (int y = 0; y < src.height(); ++y) {
    const std::uint8_t* s = src.row(y);
    std::uint8_t* d = out->row(y);
    // A 32-bit source is copied byte by byte without its fourth byte; other depths go through
    // pixel and setPixel.
    if (src.bitCount() == 32) {
      for (int x = 0; x < src.width(); ++x, s += 4, d += 3) d[0] = s[0], d[1] = s[1], d[2] = s[2];
    } else {
      for (int x = 0; x < src.width(); ++x) out->setPixel(x, y, src.pixel(x, y));
    }
  }
  return out;
}

std::optional<PackedBitmap> alphaOf(const PackedBitmap& src) {
  const Palette ramp = standardPalette(8);
  auto out = PackedBitmap::create(src.width(), src.height(), ramp, 8);
  if (!out) return {};
  for (int y = 0; y < src.height(); ++y) {
    std::uint8_t* d = out->row(y);
    // The alpha value itself becomes the grey-ramp index, so alpha 128 is stored as 128.
    for (int x = 0; x < src.width(); ++x) d[x] = alphaOf(src.pixel(x, y));
  }
  return out;
}

std::optional<PicturePlanes> createPlanes(int width, int height) {
  auto colour = PackedBitmap::create(width, height, 24);
  if (!colour) return {};
  auto alpha = PackedBitmap::create(width, height, standardPalette(8), 8);
  if (!alpha) return {};
  return PicturePlanes{std::move(*colour), std::move(*alpha)};
}

void putRow(PicturePlanes& planes, int y, const std::uint8_t* s) {
  std::uint8_t* c = planes.colour.row(y);
  std::uint8_t* a = planes.alpha.row(y);
  // s must hold width four-byte pixels; the first three bytes go to colour in order and the fourth
  // to alpha.
  for (int x = 0, w = planes.colour.width(); x < w; ++x, s += 4, c += 3) c[0] = s[0], c[1] = s[1], c[2] = s[2], a[x] = s[3];
}

std::optional<PicturePlanes> splitPlanes(const PackedBitmap& src) {
  // Other depths take two full passes, one through colourOf and one through alphaOf.
  if (src.bitCount() != 32) {
    auto colour = colourOf(src);
    auto alpha = alphaOf(src);
    if (!colour || !alpha) return {};
    return PicturePlanes{std::move(*colour), std::move(*alpha)};
  }
  auto planes = createPlanes(src.width(), src.height());
  if (!planes) return {};
  for (int y = 0; y < src.height(); ++y) putRow(*planes, y, src.row(y));
  return planes;
}

std::optional<PackedBitmap> cropPlane(const PackedBitmap& plane, Rect box) {
  // The crop keeps the plane's palette and depth, so an alpha crop keeps its grey ramp.
  auto out = PackedBitmap::create(box.width, box.height, plane.palette(), plane.bitCount());
  if (!out) return {};
  // n is bytes per pixel: on a 24-bit plane, a box at x = 2 of width 5 copies 15 bytes from byte 6
  // of each row, with rows counted from the top on both sides.
  const std::size_t n = static_cast<std::size_t>(plane.bitCount() / 8);
  for (int y = 0; y < box.height; ++y) std::memcpy(out->row(y), plane.row(box.y + y) + n * box.x, n * box.width);
  return out;
}

}  // namespace tsl
