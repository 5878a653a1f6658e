#pragma once
// A shape-mask renderer for core tests: it records every request, draws rectangles exactly by
// the contract (pixel-centre coverage, the outline band inside the box) and fails on demand.
#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "paint/shape_renderer.h"

namespace tsl::test {

class FakeShapeRenderer final : public ShapeRenderer {
 public:
  using Request = std::variant<LineRequest, BoxShapeRequest, PolygonRequest>;
  std::vector<Request> requests;
  int failAt = -1;  // the request (counted from 0) that gets no mask

  bool startUp() override { return true; }
  void shutDown() override {}

  std::optional<PackedBitmap> line(const LineRequest& r) override {
    if (!take(r)) return std::nullopt;
    auto mask = blank(r.canvas);
    if (mask) fill(*mask, std::min(r.from.x, r.to.x), std::min(r.from.y, r.to.y), std::max(r.from.x, r.to.x) + 1,
                   std::max(r.from.y, r.to.y) + 1, r.grey);
    return mask;
  }
  std::optional<PackedBitmap> rectangle(const BoxShapeRequest& r) override {
    if (!take(r)) return std::nullopt;
    auto mask = blank(r.canvas);
    if (!mask) return mask;
    const int t = r.thickness;
    if (r.outlineGrey >= 0) {
      fill(*mask, r.left, r.top, r.right, r.bottom, r.outlineGrey);
      fill(*mask, r.left + t, r.top + t, r.right - t, r.bottom - t, 0);
    }
    if (r.interiorGrey >= 0) fill(*mask, r.left + t, r.top + t, r.right - t, r.bottom - t, r.interiorGrey);
    return mask;
  }
  // Ellipses and polygons are only recorded: their pixels are the real renderer's business.
  std::optional<PackedBitmap> ellipse(const BoxShapeRequest& r) override {
    if (!take(r)) return std::nullopt;
    return blank(r.canvas);
  }
  std::optional<PackedBitmap> polygon(const PolygonRequest& r) override {
    if (!take(r)) return std::nullopt;
    return blank(r.canvas);
  }
  std::optional<int> measureGlyph(const GlyphFont&, std::uint8_t) override { return std::nullopt; }
  std::optional<int> fontHeight(const GlyphFont&) override { return std::nullopt; }
  bool drawGlyph(const GlyphFont&, std::uint8_t, PackedBitmap&, int, int, std::uint8_t) override { return false; }

 private:
  bool take(Request r) {
    requests.push_back(std::move(r));
    return static_cast<int>(requests.size()) - 1 != failAt;
  }
  static std::optional<PackedBitmap> blank(const MaskCanvas& c) {
    return PackedBitmap::create(c.width, c.height, standardPalette(8), 8);
  }
  static void fill(PackedBitmap& m, int l, int t, int r, int b, int grey) {
    for (int y = std::max(t, 0); y < std::min(b, m.height()); ++y)
      for (int x = std::max(l, 0); x < std::min(r, m.width()); ++x) m.row(y)[x] = static_cast<std::uint8_t>(grey);
  }
};

}  // namespace tsl::test
