#include "common/picture_blend.h"

namespace tsl {

std::optional<PackedBitmap> blendOverFace(const PackedBitmap& picture, Rgb face) {
  if (picture.bitCount() != 32) return std::nullopt;
  auto out = PackedBitmap::create(picture.width(), picture.height(), 24);
  if (!out) return std::nullopt;
  auto mix = [](unsigned p, unsigned c, unsigned a) { return p * a / 255 + c * (255 - a) / 255; };
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const PixelValue p = picture.pixel(x, y);
      const unsigned a = alphaOf(p);
      out->setPixel(x, y, makePixel(mix(redOf(p), face.r, a), mix(greenOf(p), face.g, a),
                                    mix(blueOf(p), face.b, a)));
    }
  return out;
}

}  // namespace tsl
