#include "ui/bitmap_image.h"

namespace tsl {

QImage imageOf32(const PackedBitmap& bitmap) {
  if (bitmap.bitCount() != 32) return {};
  QImage image(bitmap.width(), bitmap.height(), QImage::Format_ARGB32);
  for (int y = 0; y < bitmap.height(); ++y) {
    const std::uint8_t* s = bitmap.row(y);
    auto* d = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap.width(); ++x, s += 4) d[x] = qRgba(s[2], s[1], s[0], s[3]);
  }
  return image;
}

}  // namespace tsl
