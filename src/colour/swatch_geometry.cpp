#include "colour/swatch_geometry.h"

namespace tsl {

SwatchBox swatchPaletteSize(int entries, int frame, int scrollBarHeight) {
  const int scroll = entries >= kSwatchScrollFrom ? scrollBarHeight : 0;
  return {0, 0, kSwatchViewWidth + 2 * frame, kSwatchViewHeight + 2 * frame + scroll};
}

SwatchBox placeSwatchPalette(const SwatchBox& anchor, int width, int height, const SwatchBox& screen) {
  SwatchBox box{anchor.x + anchor.width / 2, anchor.y - height, width, height};
  if (box.y + height > screen.y + screen.height) box.y -= height;
  if (box.x + width > screen.x + screen.width) box.x -= width;
  if (box.y < screen.y) box.y = screen.y;
  return box;
}

}  // namespace tsl
