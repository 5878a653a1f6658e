#pragma once
// Our bitmaps as Qt images, for the windows that show them.
#include <QImage>

#include "icon/packed_bitmap.h"

namespace tsl {

// A 32-bit packed bitmap (blue, green, red, alpha; bottom-up) as a straight-alpha image; a
// null image for any other depth.
QImage imageOf32(const PackedBitmap& bitmap);

}  // namespace tsl
