#include "paint/zoomed_frame.h"

#include <vector>

namespace tsl {

void paintZoomed(std::uint32_t* out, std::size_t stride, Rect box, const ZoomedSource& s) {
  if (!s.light || box.width <= 0 || box.height <= 0 || s.factor <= 0) return;
  const CanvasPicture& light = *s.light;
  const CanvasPicture& dark = s.dark ? *s.dark : light;
  // Where the image's own window column 0 would be, so that the squares follow a scroll.
  const long long originX = 1LL * s.scrollX * s.factor / 100, originY = 1LL * s.scrollY * s.factor / 100;
  // Per column once: the image column and the square's parity.
  thread_local std::vector<int> column;
  thread_local std::vector<unsigned char> columnParity, columnLine;
  column.resize(static_cast<std::size_t>(box.width));
  columnParity.resize(static_cast<std::size_t>(box.width));
  columnLine.resize(static_cast<std::size_t>(box.width));
  const int scale = s.factor / 100;
  const auto onLine = [&](int w) { return s.pixelGrid && w > 0 && w % scale == 0; };
  for (int i = 0; i < box.width; ++i) {
    const int x = box.x + i;
    column[i] = x * 100 / s.factor + s.scrollX;
    columnParity[i] = static_cast<unsigned char>((originX + x) / kCanvasCheckerCell & 1);
    columnLine[i] = onLine(x);
  }
  // |c - 128| for each of red, green and blue.
  const auto difference = [](std::uint32_t p) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const int c = static_cast<int>(p >> shift & 0xFFu) - 128;
      out |= static_cast<std::uint32_t>(c < 0 ? -c : c) << shift;
    }
    return out;
  };
  for (int j = 0; j < box.height; ++j) {
    const int y = box.y + j;
    const int imageY = y * 100 / s.factor + s.scrollY;
    const unsigned rowParity = static_cast<unsigned>((originY + y) / kCanvasCheckerCell & 1);
    const std::uint32_t* l = light.pixels.data() + static_cast<std::size_t>(imageY) * light.width;
    const std::uint32_t* d = dark.pixels.data() + static_cast<std::size_t>(imageY) * dark.width;
    std::uint32_t* dst = out + static_cast<std::size_t>(y) * stride + box.x;
    for (int i = 0; i < box.width; ++i) dst[i] = (columnParity[i] ^ rowParity) ? d[column[i]] : l[column[i]];
    if (!s.pixelGrid) continue;
    if (onLine(y)) {
      for (int i = 0; i < box.width; ++i) dst[i] = difference(dst[i]);
    } else {
      for (int i = 0; i < box.width; ++i)
        if (columnLine[i]) dst[i] = difference(dst[i]);
    }
  }
}

}  // namespace tsl
