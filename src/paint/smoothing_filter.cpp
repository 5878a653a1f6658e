#include "paint/smoothing_filter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tsl {

void smooth(PackedBitmap& bitmap, const SmoothingKernel& kernel) {
  if (bitmap.bitCount() != 8) return;
  const int w = bitmap.width(), h = bitmap.height();
  std::vector<std::uint8_t> input(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) std::memcpy(&input[static_cast<std::size_t>(y) * w], bitmap.row(y), w);

  for (int y = 0; y < h; ++y) {
    const int ky0 = std::max(0, 2 - y), ky1 = std::min(4, h + 1 - y);  // kernel rows inside
    std::uint8_t* out = bitmap.row(y);
    for (int x = 0; x < w; ++x) {
      const int kx0 = std::max(0, 2 - x), kx1 = std::min(4, w + 1 - x);
      int sum = 0, weight = 0;
      for (int ky = ky0; ky <= ky1; ++ky) {
        const std::uint8_t* in = &input[static_cast<std::size_t>(y + ky - 2) * w + (x - 2)];
        const int* k = &kernel.weights[static_cast<std::size_t>(ky) * 5];
        for (int kx = kx0; kx <= kx1; ++kx) {
          sum += k[kx] * in[kx];
          weight += k[kx];
        }
      }
      const int divisor = weight != 0 ? weight : (kernel.fallbackDivisor != 0 ? kernel.fallbackDivisor : 1);
      out[x] = static_cast<std::uint8_t>(std::clamp(sum / divisor + kernel.bias, 0, 255));
    }
  }
}

}  // namespace tsl
