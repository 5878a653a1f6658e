#include "icon/ico_writer.h"

#include <algorithm>
#include <new>

#include "icon/byte_order.h"
#include "icon/ico_layout.h"
#include "icon/icon_sinks.h"
#include "platform/atomic_file.h"
#include "icon/png_codec.h"

namespace tsl {

namespace {

// The rows of a packed bitmap block as it lies in a record: bottom-up, at the block's end.
const std::uint8_t* storedRows(std::span<const std::uint8_t> block, std::size_t stride, int height) {
  return block.data() + block.size() - stride * static_cast<std::size_t>(height);
}

// AND mask rows, bottom-up: the record's own mask, else a bit set wherever alpha is 0. Read
// straight from the record, so saving makes no copy of its images.
void appendMask(const IconImage& image, int w, int h, int bits, const std::uint8_t* colourRows,
                std::size_t colourStride, std::vector<std::uint8_t>& out) {
  const std::size_t maskStride = ico::stride(1, w);
  const std::size_t start = out.size();
  out.resize(start + maskStride * h, 0);
  const auto mask = image.maskBytes();
  if (!mask.empty() && readLe32s(mask.data() + ico::kBmpWidth) == w && readLe32s(mask.data() + ico::kBmpHeight) == h) {
    const std::uint8_t* rows = storedRows(mask, maskStride, h);
    std::copy(rows, rows + maskStride * h, out.begin() + start);
    return;
  }
  if (bits != 32) return;
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* px = colourRows + colourStride * r;
    std::uint8_t* dst = out.data() + start + maskStride * r;
    for (int x = 0; x < w; ++x)
      if (px[4 * x + 3] == 0) dst[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
  }
}

// One uncompressed entry: header with the doubled height, palette and rows, then the mask.
// Returns its bit count.
int appendBitmapEntry(const IconImage& image, std::vector<std::uint8_t>& out) {
  const auto colour = image.colourBytes();
  const int bits = readLe16(colour.data() + ico::kBmpBitCount);
  const int w = readLe32s(colour.data() + ico::kBmpWidth), rows = readLe32s(colour.data() + ico::kBmpHeight);
  const std::size_t colourStride = ico::stride(bits, w);
  const std::size_t start = out.size();
  out.resize(start + ico::kBmpHeaderSize, 0);
  std::uint8_t* h = out.data() + start;
  writeLe32(h + ico::kBmpSize, ico::kBmpHeaderSize);
  writeLe32(h + ico::kBmpWidth, static_cast<std::uint32_t>(image.width()));
  writeLe32(h + ico::kBmpHeight, static_cast<std::uint32_t>(2 * image.height()));
  writeLe16(h + ico::kBmpPlanes, 1);
  writeLe16(h + ico::kBmpBitCount, static_cast<std::uint16_t>(bits));
  writeLe32(h + ico::kBmpSizeImage, static_cast<std::uint32_t>(colourStride * rows));
  const auto body = colour.subspan(ico::kBmpHeaderSize);
  out.insert(out.end(), body.begin(), body.end());
  appendMask(image, w, rows, bits, storedRows(colour, colourStride, rows), colourStride, out);
  return bits;
}

// One PNG entry of the colour bitmap; below 32 bits the mask becomes its alpha.
bool appendPngEntry(const IconImage& image, const PackedBitmap& colour, std::vector<std::uint8_t>& out) {
  std::optional<std::vector<std::uint8_t>> png;
  if (colour.bitCount() == 32) {
    png = encodePng(colour);
  } else if (auto promoted = promotedRecord(image)) {
    png = encodePng(promoted->colourBitmap());
  }
  if (!png) return false;
  out.insert(out.end(), png->begin(), png->end());
  return true;
}

}  // namespace

EntryStorage storageFor(PngEntries png, int width, int height, EntryStorage kept) {
  switch (png) {
    case PngEntries::All: return EntryStorage::Png;
    case PngEntries::Large: return width >= 256 && height >= 256 ? EntryStorage::Png : EntryStorage::Bitmap;
    case PngEntries::AsStored: return kept;
    case PngEntries::None: break;
  }
  return EntryStorage::Bitmap;
}

EncodedIcon encodeIconFile(const ImageSource& source, PngEntries png) {
  EncodedIcon result;
  const int slots = source.slotCount();
  std::vector<const IconImage*> images;
  for (int i = 0; i < slots; ++i)
    if (const IconImage* img = source.image(i)) images.push_back(img);
  const std::span<const ForeignEntry> others = source.others();
  const std::size_t count = images.size() + others.size();
  if (count > 0xFFFF) return {GraphicError::MemoryError, {}};
  try {
    auto& out = result.bytes;
    // One allocation for the whole file (PNG entries are smaller than this bound).
    std::size_t bound = ico::kHeaderSize + ico::kEntrySize * count;
    for (const IconImage* img : images)
      bound += static_cast<std::size_t>(img->colourSize()) + ico::stride(1, img->width()) * img->height();
    out.reserve(bound);
    out.assign(ico::kHeaderSize + ico::kEntrySize * count, 0);
    const bool cursor = source.kind() == DocumentKind::Cursor;
    writeLe16(out.data() + ico::kHeaderType, cursor ? ico::kTypeCursor : ico::kTypeIcon);
    writeLe16(out.data() + ico::kHeaderCount, static_cast<std::uint16_t>(count));
    for (std::size_t j = 0; j < images.size(); ++j) {
      const IconImage& img = *images[j];
      const std::size_t offset = out.size();
      int depth = 0;
      if (storageFor(png, img.width(), img.height(), img.storage()) == EntryStorage::Png) {
        const PackedBitmap colour = img.colourBitmap();
        if (!appendPngEntry(img, colour, out)) return {GraphicError::MemoryError, {}};
        depth = colour.bitCount();
      } else {
        depth = appendBitmapEntry(img, out);
      }
      std::uint8_t* e = out.data() + ico::entryPosition(j);
      e[ico::kEntryWidth] = static_cast<std::uint8_t>(img.width() >= 256 ? 0 : img.width());
      e[ico::kEntryHeight] = static_cast<std::uint8_t>(img.height() >= 256 ? 0 : img.height());
      e[ico::kEntryColourCount] = static_cast<std::uint8_t>(depth <= 8 ? (1u << depth) & 0xFF : 0);
      writeLe16(e + ico::kEntryPlanes, cursor ? img.hotspot().x : 1);
      writeLe16(e + ico::kEntryBitCount, cursor ? img.hotspot().y : static_cast<std::uint16_t>(depth));
      writeLe32(e + ico::kEntryBytes, static_cast<std::uint32_t>(out.size() - offset));
      writeLe32(e + ico::kEntryOffset, static_cast<std::uint32_t>(offset));
    }
    // The other entries' bytes follow as they were; a range written already is pointed at again,
    // so the file grows by no more than the one they came from.
    std::vector<std::pair<const ForeignEntry*, std::size_t>> written;
    for (std::size_t k = 0; k < others.size(); ++k) {
      const ForeignEntry& other = others[k];
      std::size_t offset = out.size();
      const auto same = std::find_if(written.begin(), written.end(), [&](const auto& w) {
        return w.first->file == other.file && w.first->offset == other.offset && w.first->size == other.size;
      });
      if (same != written.end()) {
        offset = same->second;
      } else {
        if (other.file && other.offset + other.size <= other.file->size())
          out.insert(out.end(), other.file->begin() + static_cast<std::ptrdiff_t>(other.offset),
                     other.file->begin() + static_cast<std::ptrdiff_t>(other.offset + other.size));
        written.emplace_back(&other, offset);
      }
      if (out.size() > 0xFFFFFFFFu) return {GraphicError::MemoryError, {}};
      std::uint8_t* e = out.data() + ico::entryPosition(images.size() + k);
      std::copy(other.directory.begin(), other.directory.end(), e);
      writeLe32(e + ico::kEntryBytes, static_cast<std::uint32_t>(other.size));
      writeLe32(e + ico::kEntryOffset, static_cast<std::uint32_t>(offset));
    }
  } catch (const std::bad_alloc&) {
    return {GraphicError::MemoryError, {}};
  }
  return result;
}

GraphicError writeIconFile(const std::filesystem::path& path, const ImageSource& source, PngEntries png,
                           Flush flush) {
  return writeEncodedIcon(path, encodeIconFile(source, png), flush);
}

GraphicError writeEncodedIcon(const std::filesystem::path& path, const EncodedIcon& icon, Flush flush) {
  if (icon.error != GraphicError::Ok) return icon.error;
  switch (writeFileAtomically(path, icon.bytes, flush)) {
    case AtomicWriteResult::Ok: return GraphicError::Ok;
    case AtomicWriteResult::CreateFailed: return GraphicError::ErrorCreatingFile;
    case AtomicWriteResult::WriteFailed: return GraphicError::ErrorWritingFile;
    case AtomicWriteResult::RenameFailed: return GraphicError::ErrorRenamingFile;
  }
  return GraphicError::ErrorWritingFile;
}

}  // namespace tsl
