#pragma once
// 8-bit masks as rows of text, so tests can show the shape they expect.
#include <string>
#include <vector>

#include "icon/packed_bitmap.h"

namespace tsl::art {

inline PackedBitmap blank(int width, int height) {
  return *PackedBitmap::create(width, height, standardPalette(8), 8);
}

// '#' where the value is `on`, '.' where it is 0, '?' elsewhere; rows top first.
inline std::vector<std::string> rows(const PackedBitmap& b, int on = 255) {
  std::vector<std::string> out;
  for (int y = 0; y < b.height(); ++y) {
    std::string line;
    for (int x = 0; x < b.width(); ++x) {
      const int v = b.row(y)[x];
      line += v == on ? '#' : v == 0 ? '.' : '?';
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace tsl::art
