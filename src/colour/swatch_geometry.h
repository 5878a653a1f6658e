#pragma once
// The swatch palette's size and place: 20-pixel swatches in columns six high, 17 columns in
// view, scrolled sideways when there are more.
namespace tsl {

inline constexpr int kSwatchSize = 20;
inline constexpr int kSwatchViewWidth = 340;
inline constexpr int kSwatchViewHeight = 120;
inline constexpr int kSwatchRows = kSwatchViewHeight / kSwatchSize;
// From this many entries on, the swatches need a horizontal scroll bar.
inline constexpr int kSwatchScrollFrom = kSwatchViewWidth / kSwatchSize * kSwatchRows + 1;

struct SwatchBox {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const SwatchBox&, const SwatchBox&) = default;
};

// The popup's size: the view plus `frame` on every side, plus the scroll bar when needed.
SwatchBox swatchPaletteSize(int entries, int frame, int scrollBarHeight);

// Left edge at the horizontal centre of `anchor`, bottom at its top; moved up by its height
// when it would leave the screen at the bottom, left by its width at the right, and never
// above the screen's top.
SwatchBox placeSwatchPalette(const SwatchBox& anchor, int width, int height, const SwatchBox& screen);

}  // namespace tsl
