#pragma once
// Laying colour and alpha into the working planes through an 8-bit coverage mask, with the one
// blend: each pixel under the mask moves towards the target by the mask's weight there.
#include <cstdint>

#include "icon/packed_bitmap.h"

namespace tsl {

// `plane` is the 24-bit colour plane, `colour` 0x00BBGGRR. The mask's pixel (0, 0) lies over
// plane pixel (left, top); whatever falls outside the plane is skipped. A plane or mask of
// another depth is left alone.
void blendColourMask(PackedBitmap& plane, const PackedBitmap& mask, int left, int top, std::uint32_t colour);
// The same on the 8-bit alpha plane: old alpha moves towards `level`.
void blendAlphaMask(PackedBitmap& plane, const PackedBitmap& mask, int left, int top, std::uint8_t level);

}  // namespace tsl
