#pragma once
// coverWeight() for one alpha level as a table, for the loops that blend every pixel of a stroke,
// a shape or a fill: a lookup in place of a division per pixel.
#include <array>
#include <cstdint>

#include "icon/pixel.h"

namespace tsl {

class CoverWeights {
 public:
  // coverWeight(m, level, alpha) for every m and alpha.
  explicit CoverWeights(unsigned level);

  std::uint8_t operator()(unsigned m, unsigned alpha) const { return table_[alpha << 8 | m]; }

 private:
  std::array<std::uint8_t, 256 * 256> table_;
};

// The table of `level` (0 to 255), made at its first use and kept: tools draw at a few levels.
const CoverWeights& coverWeights(unsigned level);

}  // namespace tsl
