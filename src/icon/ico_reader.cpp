#include "icon/ico_reader.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "icon/byte_order.h"
#include "icon/ico_layout.h"
#include "icon/pixel_budget.h"
#include "icon/png_codec.h"
#include "platform/small_file.h"

namespace tsl {

namespace {

// Random access to the file's bytes; a short result means the file ended.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t readAt(std::uint64_t offset, std::uint8_t* dst, std::size_t n) = 0;
  virtual std::uint64_t size() = 0;
  bool readExact(std::uint64_t offset, std::uint8_t* dst, std::size_t n) { return readAt(offset, dst, n) == n; }
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t readAt(std::uint64_t offset, std::uint8_t* dst, std::size_t n) override {
    if (offset >= bytes_.size()) return 0;
    const std::size_t step = std::min<std::uint64_t>(n, bytes_.size() - offset);
    std::memcpy(dst, bytes_.data() + offset, step);
    return step;
  }
  std::uint64_t size() override { return bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
};

struct EntryResult {
  GraphicError error = GraphicError::Ok;
  std::optional<IconImage> record;  // empty: skipped
};

EntryResult fail(GraphicError e) { return {e, std::nullopt}; }

// Expands 5-5-5 pixels into the 24-bit colour bitmap.
void convert555Row(const std::uint8_t* src, std::uint8_t* dst, int width) {
  for (int x = 0; x < width; ++x, src += 2, dst += 3) {
    const unsigned v = readLe16(src);
    const auto expand = [](unsigned c) { return static_cast<std::uint8_t>(c << 3 | c >> 2); };
    dst[0] = expand(v & 31), dst[1] = expand(v >> 5 & 31), dst[2] = expand(v >> 10 & 31);
  }
}

EntryResult readBitmapEntry(ByteSource& src, std::uint64_t offset, const std::uint8_t* header,
                            int width, int height) {
  const int declared = readLe16(header + ico::kBmpBitCount);
  int paletteEntries = 16, depth = 4, fileBits = 4;
  switch (declared) {
    case 1: paletteEntries = 2, depth = 1, fileBits = 1; break;
    case 4: paletteEntries = 16, depth = 4, fileBits = 4; break;
    case 8: paletteEntries = 256, depth = 8, fileBits = 8; break;
    case 15:
    case 16: paletteEntries = 0, depth = 24, fileBits = 16; break;
    case 24: paletteEntries = 0, depth = 24, fileBits = 24; break;
    case 32: paletteEntries = 0, depth = 32, fileBits = 32; break;
    default: break;  // read as 4 bits
  }
  // A shorter palette declared for a palette depth is what the file holds; the colour rows
  // follow it directly.
  const std::uint32_t clrUsed = readLe32(header + ico::kBmpClrUsed);
  int paletteRead = paletteEntries;
  if ((declared == 1 || declared == 4 || declared == 8) && clrUsed >= 1 &&
      clrUsed < (1u << declared))
    paletteRead = static_cast<int>(clrUsed);

  std::uint64_t pos = offset + ico::kBmpHeaderSize;
  Palette palette(paletteEntries);
  for (int i = 0; i < paletteRead; ++i, pos += 4) {
    std::uint8_t e[4];
    if (!src.readExact(pos, e, 4)) return fail(GraphicError::ErrorReadingFile);
    palette[i] = Rgb{e[2], e[1], e[0]};
  }

  const std::size_t colourStride = ico::stride(fileBits, width);
  const std::size_t maskStride = ico::stride(1, width);
  const std::size_t colourBytes = colourStride * height;
  auto colour = PackedBitmap::create(width, height, palette, depth);
  if (!colour) return fail(GraphicError::MemoryError);
  std::optional<PackedBitmap> mask;
  if (declared != 32) {
    mask = PackedBitmap::create(width, height, standardPalette(0), 1);
    if (!mask) return fail(GraphicError::MemoryError);
  }
  // Stored rows are bottom-up like the file's and, but for 5-5-5 pixels, of the same stride,
  // so the rows are read straight into place.
  if (fileBits == 16) {
    std::vector<std::uint8_t> buffer;
    try {
      buffer.resize(colourBytes);
    } catch (const std::bad_alloc&) {
      return fail(GraphicError::MemoryError);
    }
    if (!src.readExact(pos, buffer.data(), colourBytes)) return fail(GraphicError::ErrorReadingFile);
    for (int r = 0; r < height; ++r) convert555Row(buffer.data() + colourStride * r, colour->row(height - 1 - r), width);
  } else if (!src.readExact(pos, colour->pixelBytes().data(), colourBytes)) {
    return fail(GraphicError::ErrorReadingFile);
  }
  if (mask && !src.readExact(pos + colourBytes, mask->pixelBytes().data(), maskStride * height))
    return fail(GraphicError::ErrorReadingFile);
  // A 32-bit entry carries its alpha in the colour rows already: the record is the merged form.
  auto record = IconImage::build(*colour, nullptr, mask ? &*mask : nullptr, width, height, declared);
  return {GraphicError::Ok, std::move(record)};
}

EntryResult readPngEntry(ByteSource& src, std::uint64_t offset, PixelBudget& budget) {
  std::uint8_t head[24] = {};
  if (!src.readExact(offset, head, 8)) return fail(GraphicError::ErrorReadingFile);
  if (!ico::startsAsPng(head)) return fail(GraphicError::CorruptedFile);
  src.readAt(offset + 8, head + 8, 16);
  const auto size = pngSize(head);
  if (!size || size->width > kMaxPngEntrySide || size->height > kMaxPngEntrySide) return {};
  if (!budget.take(std::uint64_t{size->width} * size->height)) return {};
  std::uint64_t pos = offset;
  auto bitmap = decodePng(
      [&](std::uint8_t* dst, std::size_t n) {
        const std::size_t got = src.readAt(pos, dst, n);
        pos += got;
        return got;
      },
      kMaxPngEntrySide);
  if (!bitmap) return {};
  auto record = IconImage::build(*bitmap, nullptr, nullptr, bitmap->width(), bitmap->height(),
                                 bitmap->bitCount());
  if (record) record->setStorage(EntryStorage::Png);
  return {GraphicError::Ok, std::move(record)};
}

bool startsWithPngSignature(ByteSource& src) {
  std::uint8_t head[sizeof ico::kPngSignature];
  return src.readExact(0, head, sizeof head) && ico::startsAsPng(head);
}

// Many files named .ico are a PNG picture: they read as an icon with that one PNG entry.
GraphicError readPngFile(ByteSource& src, const ImageSink& sink, int* possible, int* read,
                         const EntryObserver& observer) {
  if (possible) *possible = 1;
  std::uint8_t head[26] = {};  // signature, IHDR up to its bit depth and colour type
  src.readAt(0, head, sizeof head);
  const auto size = pngSize(head);
  if (!size) return GraphicError::CorruptedFile;
  if (observer) {
    observer({0, static_cast<int>(std::min<std::uint32_t>(size->width, 65535)),
              static_cast<int>(std::min<std::uint32_t>(size->height, 65535)), ico::pngBitsPerPixel(head), true, 0,
              static_cast<std::uint32_t>(std::min<std::uint64_t>(src.size(), UINT32_MAX))});
  }
  PixelBudget budget(src.size());
  EntryResult result = readPngEntry(src, 0, budget);
  if (result.error != GraphicError::Ok) return result.error;
  const int accepted = result.record && sink && sink(*result.record) ? 1 : 0;
  if (read) *read = accepted;
  return GraphicError::Ok;
}

GraphicError readFrom(ByteSource& src, const ImageSink& sink, int* possible, int* read,
                      const EntryObserver& observer) {
  std::uint8_t header[ico::kHeaderSize];
  if (!src.readExact(0, header, sizeof header)) return GraphicError::ErrorReadingFile;
  if (startsWithPngSignature(src)) return readPngFile(src, sink, possible, read, observer);
  const unsigned type = readLe16(header + ico::kHeaderType);
  if (type != ico::kTypeIcon && type != ico::kTypeCursor) return GraphicError::CorruptedFile;
  const unsigned count = readLe16(header + ico::kHeaderCount);
  if (possible) *possible = static_cast<int>(count);

  int accepted = 0;
  // Many entries may point at the same large image; past the budget entries are skipped.
  PixelBudget budget(src.size());
  for (unsigned i = 0; i < count; ++i) {
    std::uint8_t entry[ico::kEntrySize];
    if (!src.readExact(ico::entryPosition(i), entry, sizeof entry)) return GraphicError::ErrorReadingFile;
    int width = entry[ico::kEntryWidth] ? entry[ico::kEntryWidth] : 256;
    int height = entry[ico::kEntryHeight] ? entry[ico::kEntryHeight] : 256;
    const std::uint32_t offset = readLe32(entry + ico::kEntryOffset);

    std::uint8_t imageHeader[ico::kBmpHeaderSize];
    if (!src.readExact(offset, imageHeader, sizeof imageHeader)) return GraphicError::ErrorReadingFile;
    const bool bitmap = readLe32(imageHeader) == ico::kBmpHeaderSize;
    if (bitmap) {
      // A directory that disagrees with a bitmap readable by its own header is the slip here.
      const std::int32_t w = readLe32s(imageHeader + ico::kBmpWidth), h2 = readLe32s(imageHeader + ico::kBmpHeight);
      if (w > 0 && h2 > 0 && h2 % 2 == 0 && (w != width || h2 / 2 != height)) {
        const std::uint64_t needed = ico::bitmapEntryBytes(readLe16(imageHeader + ico::kBmpBitCount),
                                                           readLe32(imageHeader + ico::kBmpClrUsed), std::uint64_t(w),
                                                           std::uint64_t(h2 / 2));
        const std::uint64_t held = readLe32(entry + ico::kEntryBytes);
        if (ico::readByHeader(std::uint64_t(w), std::uint64_t(h2 / 2), needed <= held && offset + needed <= src.size()))
          width = w, height = h2 / 2;
      }
    }
    // A cursor's directory gives the hotspot where an icon's gives planes and bit count.
    const bool cursor = type == ico::kTypeCursor;
    const Hotspot hotspot = cursor ? Hotspot{readLe16(entry + ico::kEntryPlanes), readLe16(entry + ico::kEntryBitCount)}
                                   : Hotspot{};
    if (observer) {
      observer({static_cast<int>(i), width, height,
                bitmap ? readLe16(imageHeader + ico::kBmpBitCount) : cursor ? ico::pngBitsPerPixel(imageHeader) : readLe16(entry + ico::kEntryBitCount),
                !bitmap, offset, readLe32(entry + ico::kEntryBytes), cursor, hotspot});
    }
    EntryResult result;
    if (!bitmap) result = readPngEntry(src, offset, budget);
    else if (budget.take(std::uint64_t(width) * height))
      result = readBitmapEntry(src, offset, imageHeader, width, height);
    if (result.error != GraphicError::Ok) return result.error;
    if (result.record) result.record->setHotspot(hotspot);
    if (result.record && sink && sink(*result.record)) ++accepted;
  }
  if (read) *read = accepted;
  return GraphicError::Ok;
}

GraphicError readWithCounts(ByteSource* src, const ImageSink& sink, int* possible, int* read,
                            const EntryObserver& observer) {
  if (possible) *possible = 0;
  if (read) *read = 0;
  if (!src) return GraphicError::ErrorOpeningFile;
  return readFrom(*src, sink, possible, read, observer);
}

}  // namespace

GraphicError readIconFile(const std::filesystem::path& path, const ImageSink& sink, int* possible,
                          int* read, const EntryObserver& observer) {
  const auto bytes = readWholeFile(path);
  if (!bytes) return readWithCounts(nullptr, sink, possible, read, observer);
  MemorySource src(*bytes);
  return readWithCounts(&src, sink, possible, read, observer);
}

GraphicError readIconBytes(std::span<const std::uint8_t> file, const ImageSink& sink, int* possible,
                           int* read, const EntryObserver& observer) {
  MemorySource src(file);
  return readWithCounts(&src, sink, possible, read, observer);
}

}  // namespace tsl
