#pragma once
// A glyph renderer for core tests: fixed advances, and glyphs that are solid blocks with a
// half-covered right column, so a test can say which pixel gets which weight.
#include <algorithm>
#include <map>
#include <vector>

#include "paint/shape_renderer.h"

namespace tsl {

class FakeGlyphs : public ShapeRenderer {
 public:
  std::map<std::uint8_t, int> widths;  // every other glyph is defaultWidth wide
  int defaultWidth = 6;
  int height = 10;
  bool failDrawing = false;
  std::vector<std::uint8_t> measured;
  int drawn = 0;

  int widthOf(std::uint8_t glyph) const {
    const auto it = widths.find(glyph);
    return it == widths.end() ? defaultWidth : it->second;
  }

  bool startUp() override { return true; }
  void shutDown() override {}
  std::optional<PackedBitmap> line(const LineRequest&) override { return std::nullopt; }
  std::optional<PackedBitmap> ellipse(const BoxShapeRequest&) override { return std::nullopt; }
  std::optional<PackedBitmap> rectangle(const BoxShapeRequest&) override { return std::nullopt; }
  std::optional<PackedBitmap> polygon(const PolygonRequest&) override { return std::nullopt; }

  std::optional<int> measureGlyph(const GlyphFont&, std::uint8_t glyph) override {
    measured.push_back(glyph);
    return widthOf(glyph);
  }
  std::optional<int> fontHeight(const GlyphFont&) override { return height; }

  // Columns x ... x + w - 2 of rows y + 1 ... y + height - 2 at `grey`, column x + w - 1 at
  // half of it; the larger value wins where glyphs meet. Spaces draw nothing.
  bool drawGlyph(const GlyphFont&, std::uint8_t glyph, PackedBitmap& mask, int x, int y, std::uint8_t grey) override {
    if (failDrawing || mask.bitCount() != 8) return false;
    ++drawn;
    if (glyph == ' ') return true;
    const int w = widthOf(glyph);
    for (int row = y + 1; row <= y + height - 2; ++row)
      for (int col = x; col < x + w; ++col) {
        if (row < 0 || col < 0 || row >= mask.height() || col >= mask.width()) continue;
        const int value = col == x + w - 1 ? grey / 2 : grey;
        std::uint8_t& at = mask.row(row)[col];
        at = static_cast<std::uint8_t>(std::max<int>(at, value));
      }
    return true;
  }
};

}  // namespace tsl
