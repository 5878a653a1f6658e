#pragma once
// Icon documents and files built in code for the document tests.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "document/resolution_edit.h"
#include "icon/ico_fixture.h"
#include "icon/ico_writer.h"
#include "icon/icon_image.h"
#include "icon/pixel.h"
#include "icon/resolution_table.h"

namespace tsl::test {

// A placed pixel: `p` laid over `old` by its alpha weighed by what `old` covers, the larger
// alpha of the two kept.
inline PixelValue laidOver(PixelValue old, PixelValue p) {
  const unsigned w = coverWeight(alphaOf(p), 255, alphaOf(old));
  return makePixel(blend(redOf(old), redOf(p), w), blend(greenOf(old), greenOf(p), w), blend(blueOf(old), blueOf(p), w),
                   std::max(alphaOf(old), alphaOf(p)));
}

// A pixel of row `row` as 32 bits, whatever depth the row is kept at.
inline PixelValue rowPixel(const IconDocument& doc, int row, int x, int y) { return bitmap32(*doc.slots[row])->pixel(x, y); }

// A 32-bit image of row `row` filled with one pixel value.
inline IconImage filledImage(int row, PixelValue value) {
  const ResolutionSlot& s = kResolutionSlots[row];
  PackedBitmap b = *PackedBitmap::create(s.width, s.height, 32);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) b.setPixel(x, y, value);
  return *IconImage::fromBitmap32(b);
}

// A 32-bit image of row `row` whose every pixel differs from its neighbours.
inline IconImage patternImage(int row, std::uint32_t seed = 1) {
  const ResolutionSlot& s = kResolutionSlots[row];
  PackedBitmap b = *PackedBitmap::create(s.width, s.height, 32);
  std::uint32_t state = seed * 2654435761u + 7;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      state = state * 1664525u + 1013904223u;
      b.setPixel(x, y, state);
    }
  return *IconImage::fromBitmap32(b);
}

inline IconDocument documentWith(std::initializer_list<std::pair<int, PixelValue>> rows) {
  IconDocument doc;
  for (const auto& [row, value] : rows) doc.slots[row] = filledImage(row, value);
  return doc;
}

// Each entry as its image keeps it (a bitmap unless set otherwise), or every one PNG.
inline void writeDocument(const std::filesystem::path& path, const IconDocument& doc, bool compress = false) {
  if (writeIconFile(path, DocumentImageSource(doc), compress ? PngEntries::All : PngEntries::AsStored) !=
      GraphicError::Ok)
    throw std::runtime_error("could not write the fixture icon");
}

// The rows given set to PNG.
inline IconDocument storedAsPng(IconDocument doc, std::initializer_list<int> rows) {
  for (int row : rows) doc.slots[row]->setStorage(EntryStorage::Png);
  return doc;
}

// Each directory entry of an icon file, in file order: true where its data is a PNG stream.
inline std::vector<bool> pngEntriesOfFile(const std::vector<std::uint8_t>& bytes) {
  std::vector<bool> png;
  const int count = bytes[4] | bytes[5] << 8;
  for (int e = 0; e < count; ++e) {
    const std::size_t at = 6 + 16 * static_cast<std::size_t>(e) + 12;
    const std::size_t offset = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::size_t{bytes[at + 3]} << 24;
    png.push_back(offset + 4 <= bytes.size() && bytes[offset + 1] == 'P' && bytes[offset + 2] == 'N' && bytes[offset + 3] == 'G');
  }
  return png;
}

// A directory entry of a bitmap of the given depth, every pixel index or value `value`, the
// mask set where `masked` says.
inline fixture::Entry lowDepthEntry(int side, int bits, std::uint32_t value,
                                    std::function<bool(int, int)> masked) {
  fixture::BitmapSpec layout;
  layout.width = layout.height = side;
  layout.bits = bits;
  layout.palette = bits <= 8 ? standardPalette(bits == 1 ? 0 : bits == 4 ? 1 : 8) : Palette{};
  layout.pixel = [value](int, int) { return value; };
  layout.masked = std::move(masked);
  return fixture::bitmap(layout);
}

}  // namespace tsl::test
