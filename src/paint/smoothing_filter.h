#pragma once
// A 5 x 5 weighted average over 8-bit bitmaps. Taps that fall outside the bitmap are left out
// of both the sum and the divisor, so edges keep their level instead of darkening towards 0.
#include <array>

#include "icon/packed_bitmap.h"

namespace tsl {

struct SmoothingKernel {
  std::array<int, 25> weights{};  // row by row, the centre at index 12
  int fallbackDivisor = 1;        // only when the taps inside weigh 0 together
  int bias = 0;                   // added after the division; the result is held to 0 ... 255
};

// Softens the edge of a soft brush tip.
inline constexpr SmoothingKernel kSmoothTip{{0, 0, 0, 0, 0,  //
                                             0, 1, 2, 1, 0,  //
                                             0, 2, 2, 2, 0,  //
                                             0, 1, 2, 1, 0,  //
                                             0, 0, 0, 0, 0},
                                            14, 0};
// Anti-aliases the edge of a flood fill; the heavy centre keeps the fill's own pixels.
inline constexpr SmoothingKernel kSmoothFill{{0, 0, 0, 0, 0,   //
                                              0, 1, 2, 1, 0,   //
                                              0, 2, 15, 2, 0,  //
                                              0, 1, 2, 1, 0,   //
                                              0, 0, 0, 0, 0},
                                             27, 0};

// Filters an 8-bit bitmap in place (every output from the unfiltered input). A bitmap of
// another depth is left alone. Throws std::bad_alloc when its working copy cannot be made.
void smooth(PackedBitmap& bitmap, const SmoothingKernel& kernel);

}  // namespace tsl
