#pragma once
// Dialog pictures carry alpha; dialogs show them laid over their face colour.
#include <optional>

#include "icon/packed_bitmap.h"
#include "icon/pixel.h"

namespace tsl {

// Each pixel of a 32-bit bitmap over `face`: (p * a) / 255 + (face * (255 - a)) / 255 per
// channel, each quotient truncated. None for a bitmap that is not 32 bits.
std::optional<PackedBitmap> blendOverFace(const PackedBitmap& picture, Rgb face);

}  // namespace tsl
