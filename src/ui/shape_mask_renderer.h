#pragma once
// The shape-mask renderer of this platform: QPainter draws each shape into an 8-bit image, with
// anti-aliasing on request; glyphs come from QFont. It answers nothing before startUp() or
// after shutDown(), and startUp() needs a running QGuiApplication (for the fonts).
#include "paint/shape_renderer.h"

namespace tsl {

class PainterShapeRenderer final : public ShapeRenderer {
 public:
  bool startUp() override;
  void shutDown() override;
  bool started() const { return started_; }

  std::optional<PackedBitmap> line(const LineRequest& request) override;
  std::optional<PackedBitmap> ellipse(const BoxShapeRequest& request) override;
  std::optional<PackedBitmap> rectangle(const BoxShapeRequest& request) override;
  std::optional<PackedBitmap> polygon(const PolygonRequest& request) override;

  std::optional<int> measureGlyph(const GlyphFont& font, std::uint8_t glyph) override;
  std::optional<int> fontHeight(const GlyphFont& font) override;
  bool drawGlyph(const GlyphFont& font, std::uint8_t glyph, PackedBitmap& mask, int x, int y,
                 std::uint8_t grey) override;

 private:
  bool started_ = false;
};

}  // namespace tsl
