#pragma once
// What the Resize dialog asks for, the sizes it shows, and the resize of a pair of planes.
#include "icon/packed_bitmap.h"
#include "transform/resample.h"

namespace tsl {

inline constexpr int kResizePercentMin = 5, kResizePercentMax = 5000;
inline constexpr int kResizeSideMin = 8, kResizeSideMax = 32000;

struct ResizeRequest {
  int xPercent = 100, yPercent = 100;
  int width = 128, depth = 128;
  bool constant = true;       // keep proportions
  bool byDimensions = false;  // sides instead of per cents
  int filter = 0;
};

// The size a w x h picture becomes: per cent sides are trunc(side x per cent / 100 + 0.5),
// the vertical per cent being the horizontal one while proportions are kept; requested sides
// are fitted to the picture's proportions while they are kept.
FittedSize resizedSize(const ResizeRequest& request, int width, int height);

// Resamples both planes to resizedSize() of the colour plane, the colour weighted by the alpha
// (resampleAlphaWeighted), or (false) neither when either cannot be made or the result would pass
// kMaxPicturePixels: the two planes always keep one size.
bool resizePlanes(PackedBitmap& colour, PackedBitmap& alpha, const ResizeRequest& request);

}  // namespace tsl
