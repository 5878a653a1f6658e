#include "icon/xcursor_writer.h"

#include <new>

#include "icon/byte_order.h"

namespace tsl {

namespace {

constexpr std::uint32_t kMagic = 0x72756358;  // "Xcur" in file order
constexpr std::uint32_t kFileHeaderSize = 16;
constexpr std::uint32_t kFileVersion = 0x10000;
constexpr std::uint32_t kTocEntrySize = 12;
constexpr std::uint32_t kImageType = 0xFFFD0002;
constexpr std::uint32_t kImageHeaderSize = 36;
constexpr std::uint32_t kImageVersion = 1;

// x * a / 255 rounded, as the cursor tools premultiply.
std::uint32_t premultiplied(std::uint32_t c, std::uint32_t a) {
  const std::uint32_t t = c * a + 0x80;
  return (t + (t >> 8)) >> 8;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  const std::size_t at = out.size();
  out.resize(at + 4);
  writeLe32(out.data() + at, v);
}

}  // namespace

std::vector<std::uint8_t> encodeXcursor(const IconDocument& doc) {
  std::vector<const IconImage*> images;
  for (const auto& slot : doc.slots)
    if (slot) images.push_back(&*slot);
  if (images.empty()) return {};
  try {
    std::vector<std::uint8_t> out;
    const auto count = static_cast<std::uint32_t>(images.size());
    put32(out, kMagic);
    put32(out, kFileHeaderSize);
    put32(out, kFileVersion);
    put32(out, count);
    std::uint32_t position = kFileHeaderSize + kTocEntrySize * count;
    for (const IconImage* image : images) {
      put32(out, kImageType);
      put32(out, static_cast<std::uint32_t>(image->width()));  // the nominal size
      put32(out, position);
      position += kImageHeaderSize + 4 * static_cast<std::uint32_t>(image->width() * image->height());
    }
    for (const IconImage* image : images) {
      const PackedBitmap colour = image->colourBitmap();
      const auto w = static_cast<std::uint32_t>(image->width()), h = static_cast<std::uint32_t>(image->height());
      // libXcursor refuses a hotspot outside the image.
      const Hotspot hot = image->hotspot();
      for (const std::uint32_t v : {kImageHeaderSize, kImageType, w, kImageVersion, w, h,
                                    std::min<std::uint32_t>(hot.x, w - 1), std::min<std::uint32_t>(hot.y, h - 1), 0u})
        put32(out, v);
      for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
          const PixelValue p = colour.bitCount() == 32 ? colour.pixel(x, y) : (colour.pixel(x, y) | 0xFF000000u);
          const std::uint32_t a = alphaOf(p);
          put32(out, a << 24 | premultiplied(redOf(p), a) << 16 | premultiplied(greenOf(p), a) << 8 |
                         premultiplied(blueOf(p), a));
        }
    }
    return out;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace tsl
