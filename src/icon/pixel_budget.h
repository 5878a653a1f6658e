#pragma once
// How many pixels a reader of outside data agrees to decode: far more than any real icon or
// clipboard picture needs (and more for larger inputs), so a small hostile input cannot keep
// the program busy for minutes.
#include <cstdint>

namespace tsl {

class PixelBudget {
 public:
  explicit PixelBudget(std::uint64_t inputSize) : left_((std::uint64_t{16} << 20) + inputSize * 16) {}
  bool take(std::uint64_t pixels) {
    if (pixels > left_) return false;
    left_ -= pixels;
    return true;
  }

 private:
  std::uint64_t left_;
};

}  // namespace tsl
