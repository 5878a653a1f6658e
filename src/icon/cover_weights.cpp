#include "icon/cover_weights.h"

#include <memory>
#include <mutex>

namespace tsl {

CoverWeights::CoverWeights(unsigned level) {
  for (unsigned a = 0; a < 256; ++a)
    for (unsigned m = 0; m < 256; ++m) table_[a << 8 | m] = coverWeight(m, level, a);
}

const CoverWeights& coverWeights(unsigned level) {
  static std::mutex guard;
  static std::array<std::unique_ptr<const CoverWeights>, 256> tables;
  const std::lock_guard lock(guard);
  auto& table = tables[level & 0xFFu];
  if (!table) table = std::make_unique<const CoverWeights>(level & 0xFFu);
  return *table;
}

}  // namespace tsl
