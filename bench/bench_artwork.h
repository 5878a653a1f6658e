#pragma once
// Artwork-like content for the benchmarks: gradients inside a disc with a soft edge on
// transparency, so that PNG sizes and resampling work are realistic.
#include "icon/icon_image.h"
#include "icon/resolution_table.h"

namespace tsl::bench {

inline PackedBitmap artwork(int n) {
  auto bmp = PackedBitmap::create(n, n, 32);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int d = (x - n / 2) * (x - n / 2) + (y - n / 2) * (y - n / 2);
      const unsigned a = d < n * n / 6 ? 255 : d < n * n / 4 ? 128 : 0;
      bmp->setPixel(x, y, makePixel(x * 255 / n, y * 255 / n, (x ^ y) & 255, a));
    }
  return *bmp;
}

// An icon document with all eight sizes.
inline IconDocument fullDocument() {
  IconDocument doc;
  for (int s = 0; s < kSlotCount; ++s) doc.slots[s] = IconImage::fromBitmap32(artwork(kResolutionSlots[s].width));
  return doc;
}

}  // namespace tsl::bench
