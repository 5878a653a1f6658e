/*
 * Lays a 32-bit picture over a solid colour pixel by pixel, writing a 24-bit copy with the alpha
 * used up in the blend. Any other bit depth, or a failed allocation of the output, gives none.
 */
#include "theme/picture_blend.h"

namespace tsl {

std::optional<PackedBitmap> blendOverFace(const PackedBitmap& picture, Rgb face) {
  if (picture.bitCount() != 32) return std::nullopt;
  auto out = PackedBitmap::create(picture.width(), picture.height(), 24);
  if (!out) return std::nullopt;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const PixelValue p = picture.pixel(x, y);
      const unsigned a = alphaOf(p);
      out->setPixel(x, y, makePixel(blend(face.r, redOf(p), a), blend(face.g, greenOf(p), a),
                                    blend(face.b, blueOf(p), a)));
    }
  return out;
}

}  // namespace tsl
