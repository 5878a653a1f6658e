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

  // Taps of weight 0 add nothing to the sum or the divisor: only the box of the others is walked.
  int top = 5, bottom = -1, left = 5, right = -1;
  for (int k = 0; k < 25; ++k)
    if (kernel.weights[static_cast<std::size_t>(k)] != 0) {
      top = std::min(top, k / 5), bottom = std::max(bottom, k / 5);
      left = std::min(left, k % 5), right = std::max(right, k % 5);
    }
  const auto result = [&](int sum, int weight) {
    const int divisor = weight != 0 ? weight : (kernel.fallbackDivisor != 0 ? kernel.fallbackDivisor : 1);
    return static_cast<std::uint8_t>(std::clamp(sum / divisor + kernel.bias, 0, 255));
  };
  // Columns whose taps all lie inside share one divisor per row and are summed a tap at a time
  // across the row; the columns near the left and right edges are weighed pixel by pixel.
  const int innerLeft = std::max(0, 2 - left), innerRight = std::min(w - 1, w + 1 - right);
  std::vector<int> sums(static_cast<std::size_t>(w));

  for (int y = 0; y < h; ++y) {
    const int ky0 = std::max(top, 2 - y), ky1 = std::min(bottom, h + 1 - y);  // kernel rows inside
    std::uint8_t* out = bitmap.row(y);
    if (innerLeft <= innerRight) {
      std::fill(sums.begin() + innerLeft, sums.begin() + innerRight + 1, 0);
      int weight = 0;
      for (int ky = ky0; ky <= ky1; ++ky)
        for (int kx = left; kx <= right; ++kx) {
          const int k = kernel.weights[static_cast<std::size_t>(ky * 5 + kx)];
          if (k == 0) continue;
          weight += k;
          const std::uint8_t* in = &input[static_cast<std::size_t>(y + ky - 2) * w];
          for (int x = innerLeft; x <= innerRight; ++x) sums[static_cast<std::size_t>(x)] += k * in[x + kx - 2];
        }
      for (int x = innerLeft; x <= innerRight; ++x) out[x] = result(sums[static_cast<std::size_t>(x)], weight);
    }
    for (int x = 0; x < w; ++x) {
      if (innerLeft <= x && x <= innerRight) continue;
      const int kx0 = std::max(left, 2 - x), kx1 = std::min(right, w + 1 - x);
      int sum = 0, weight = 0;
      for (int ky = ky0; ky <= ky1; ++ky) {
        const std::uint8_t* in = &input[static_cast<std::size_t>(y + ky - 2) * w];
        const int* k = &kernel.weights[static_cast<std::size_t>(ky) * 5];
        for (int kx = kx0; kx <= kx1; ++kx) {
          sum += k[kx] * in[x + kx - 2];
          weight += k[kx];
        }
      }
      out[x] = result(sum, weight);
    }
  }
}

}  // namespace tsl
