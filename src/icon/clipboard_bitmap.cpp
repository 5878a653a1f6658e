#include "icon/clipboard_bitmap.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "icon/byte_order.h"
#include "icon/ico_layout.h"
#include "icon/picture_limits.h"
#include "icon/pixel_budget.h"
#include "icon/png_codec.h"

namespace tsl {

namespace {

// One channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint64_t top = 0;  // the channel's largest value

  explicit Channel(std::uint32_t m = 0) : mask(m) {
    if (!mask) return;
    shift = std::countr_zero(mask);
    top = mask >> shift;
  }
  std::uint8_t operator()(std::uint32_t v, std::uint8_t absent = 0) const {
    if (!mask) return absent;
    return static_cast<std::uint8_t>(std::uint64_t{(v & mask) >> shift} * 255 / top);  // masks may be 32 bits wide
  }
};

struct Masks {
  Channel red, green, blue, alpha;
};

bool knownHeaderSize(std::uint32_t size) {
  return size == ico::kBmpHeaderSize || size == ico::kBmpV2HeaderSize || size == ico::kBmpV3HeaderSize ||
         size == ico::kBmpV4HeaderSize || size == ico::kBmpV5HeaderSize;
}

bool knownDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

void decodeRow(const std::uint8_t* s, std::uint8_t* d, int width, int bits, const Palette& palette,
               const Masks& masks, bool plain32) {
  const auto put = [&d](std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    d[0] = b, d[1] = g, d[2] = r, d[3] = a;
    d += 4;
  };
  switch (bits) {
    case 1:
    case 4:
    case 8: {
      const int perByte = 8 / bits;
      const unsigned valueMask = (1u << bits) - 1;
      for (int x = 0; x < width; ++x) {
        const int shift = bits * (perByte - 1 - x % perByte);
        const unsigned index = (s[x / perByte] >> shift) & valueMask;
        const Rgb c = index < palette.size() ? palette[index] : Rgb{};
        put(c.r, c.g, c.b, 255);
      }
      break;
    }
    case 16:
      for (int x = 0; x < width; ++x, s += 2) {
        const std::uint32_t v = readLe16(s);
        put(masks.red(v), masks.green(v), masks.blue(v), masks.alpha(v, 255));
      }
      break;
    case 24:
      for (int x = 0; x < width; ++x, s += 3) put(s[2], s[1], s[0], 255);
      break;
    default:
      if (plain32) {
        for (int x = 0; x < width; ++x, s += 4) put(s[2], s[1], s[0], s[3]);
        break;
      }
      for (int x = 0; x < width; ++x, s += 4) {
        const std::uint32_t v = readLe32(s);
        put(masks.red(v), masks.green(v), masks.blue(v), masks.alpha(v, 255));
      }
      break;
  }
}

// A bitmap's rows as the header describes them, every size checked against the data.
struct DibRows {
  const std::uint8_t* first = nullptr;  // the first stored row
  std::size_t stride = 0;
  int width = 0, height = 0, bits = 0;
  bool topDown = false, plain32 = false;
  Palette palette;
  Masks masks;

  // Stored row r as 32-bit pixels into `out`.
  void decode(int r, std::uint8_t* out) const { decodeRow(first + stride * r, out, width, bits, palette, masks, plain32); }
  int imageRow(int r) const { return topDown ? r : height - 1 - r; }
};

std::optional<DibRows> parseDib(std::span<const std::uint8_t> data) {
  std::uint64_t filePixelOffset = 0;  // from the info header; 0: none given
  if (data.size() >= ico::kBmpFileHeaderSize && data[0] == 'B' && data[1] == 'M') {
    const std::uint32_t offset = readLe32(data.data() + ico::kBmpFilePixelOffset);
    if (offset >= ico::kBmpFileHeaderSize) filePixelOffset = offset - ico::kBmpFileHeaderSize;
    data = data.subspan(ico::kBmpFileHeaderSize);
  }
  if (data.size() < ico::kBmpHeaderSize) return {};
  const std::uint8_t* h = data.data();
  const std::uint32_t headerSize = readLe32(h + ico::kBmpSize);
  if (!knownHeaderSize(headerSize) || headerSize > data.size()) return {};

  const std::int64_t width = readLe32s(h + ico::kBmpWidth);
  const std::int64_t signedHeight = readLe32s(h + ico::kBmpHeight);
  const bool topDown = signedHeight < 0;
  const std::int64_t height = topDown ? -signedHeight : signedHeight;
  const int bits = readLe16(h + ico::kBmpBitCount);
  const std::uint32_t compression = readLe32(h + ico::kBmpCompression);
  const std::uint32_t clrUsed = readLe32(h + ico::kBmpClrUsed);
  if (!clipboardPictureFits(width, height)) return {};
  if (!knownDepth(bits)) return {};
  const bool fields = compression == ico::kBmpBitFields || compression == ico::kBmpAlphaBitFields;
  if (compression != ico::kBmpRgb && !(fields && (bits == 16 || bits == 32))) return {};
  PixelBudget budget(data.size());
  if (!budget.take(static_cast<std::uint64_t>(width) * height)) return {};

  std::uint64_t pos = headerSize;
  const auto remains = [&](std::uint64_t n) { return pos + n <= data.size(); };
  DibRows out;
  Masks& masks = out.masks;
  if (fields) {
    std::uint32_t m[4] = {};
    if (headerSize == ico::kBmpHeaderSize) {
      const int count = compression == ico::kBmpAlphaBitFields ? 4 : 3;
      if (!remains(4u * count)) return {};
      for (int i = 0; i < count; ++i) m[i] = readLe32(h + pos + 4 * i);
      pos += 4u * count;
    } else {
      for (int i = 0; i < 3; ++i) m[i] = readLe32(h + ico::kBmpRedMask + 4 * i);
      if (headerSize >= ico::kBmpV3HeaderSize) m[3] = readLe32(h + ico::kBmpAlphaMask);
    }
    // The fourth byte of a 32-bit pixel is alpha whatever the masks leave unsaid.
    if (bits == 32 && !m[3]) m[3] = ~(m[0] | m[1] | m[2]);
    masks = {Channel(m[0]), Channel(m[1]), Channel(m[2]), Channel(m[3])};
  } else if (bits == 16) {
    masks = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F), Channel()};
  }
  out.plain32 = bits == 32 && (!fields || (masks.red.mask == 0x00FF0000u && masks.green.mask == 0x0000FF00u &&
                                            masks.blue.mask == 0x000000FFu && masks.alpha.mask == 0xFF000000u));

  if (bits <= 8) {
    const std::uint32_t full = 1u << bits;
    const std::uint32_t entries = clrUsed == 0 || clrUsed > full ? full : clrUsed;
    if (!remains(4u * entries)) return {};
    out.palette.resize(entries);
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::uint8_t* p = h + pos + 4 * i;
      out.palette[i] = Rgb{p[2], p[1], p[0]};
    }
    pos += 4u * entries;
  } else if (clrUsed) {
    // An optional palette for display on palette devices; nothing reads it here.
    if (!remains(std::uint64_t{4} * clrUsed)) return {};
    pos += std::uint64_t{4} * clrUsed;
  }
  if (filePixelOffset > pos) pos = filePixelOffset;

  out.stride = ico::stride(static_cast<std::size_t>(bits), static_cast<std::size_t>(width));
  if (!remains(static_cast<std::uint64_t>(out.stride) * height)) return {};
  out.first = h + pos;
  out.width = static_cast<int>(width), out.height = static_cast<int>(height);
  out.bits = bits;
  out.topDown = topDown;
  return out;
}

}  // namespace

bool clipboardPictureFits(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
  if (pictureTooLarge(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) return false;
  return static_cast<std::uint64_t>(width) * height * 4 <= kMaxBitmapBytes;
}

std::optional<PackedBitmap> readClipboardBitmap(std::span<const std::uint8_t> data) {
  const auto dib = parseDib(data);
  if (!dib) return {};
  auto out = PackedBitmap::create(dib->width, dib->height, 32);
  if (!out) return {};
  for (int r = 0; r < dib->height; ++r) dib->decode(r, out->row(dib->imageRow(r)));
  return out;
}

std::optional<PicturePlanes> readClipboardPlanes(std::span<const std::uint8_t> data) {
  const auto dib = parseDib(data);
  if (!dib) return {};
  auto out = createPlanes(dib->width, dib->height);
  if (!out) return {};
  std::vector<std::uint8_t> row(static_cast<std::size_t>(dib->width) * 4);
  for (int r = 0; r < dib->height; ++r) {
    dib->decode(r, row.data());
    putRow(*out, dib->imageRow(r), row.data());
  }
  return out;
}

std::optional<PicturePlanes> readClipboardPng(std::span<const std::uint8_t> png) {
  const auto size = pngSize(png);
  if (!size || !clipboardPictureFits(size->width, size->height)) return {};
  return decodePngPlanes(png);
}

std::vector<std::uint8_t> writeClipboardBitmap(const PackedBitmap& colour, const PackedBitmap& alpha) {
  if (auto merged = mergeAlpha(colour, alpha)) return {merged->bytes().begin(), merged->bytes().end()};
  return {colour.bytes().begin(), colour.bytes().end()};
}

std::vector<std::uint8_t> bmpFileOf(std::span<const std::uint8_t> dib) {
  std::vector<std::uint8_t> file(ico::kBmpFileHeaderSize + dib.size());
  file[0] = 'B', file[1] = 'M';
  writeLe32(file.data() + 2, static_cast<std::uint32_t>(file.size()));
  std::uint32_t pixels = ico::kBmpFileHeaderSize;
  if (dib.size() >= ico::kBmpHeaderSize) {
    const std::uint32_t bits = readLe16(dib.data() + ico::kBmpBitCount);
    const std::uint32_t used = readLe32(dib.data() + ico::kBmpClrUsed);
    const std::uint32_t entries = bits <= 8 ? (used ? used : 1u << bits) : 0;
    pixels += readLe32(dib.data() + ico::kBmpSize) + 4 * entries;
  }
  writeLe32(file.data() + ico::kBmpFilePixelOffset, pixels);
  std::copy(dib.begin(), dib.end(), file.begin() + ico::kBmpFileHeaderSize);
  return file;
}

}  // namespace tsl
