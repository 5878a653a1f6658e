#pragma once
// The shape-mask renderer: what the shape and text tools ask of it. It rasterises lines,
// rectangles, ellipses, polygons and text glyphs into 8-bit coverage masks; blending them into
// the image is the caller's business. The implementation lives on the platform side; core code
// and tests only see this interface.
//
// Masks: 8-bit packed bitmaps with the grey-ramp palette (entry i = (i, i, i)), zero where
// nothing is covered. A value is a coverage weight scaled to the request's grey value, so a
// fully covered pixel holds exactly that grey. Coordinates in a request are mask pixels: pixel
// (i, j) of the mask is the square (i, j)-(i + 1, j + 1), and which image pixel it lies over is
// fixed by the caller (its mask origin). Without anti-aliasing a pixel is covered when its
// centre is inside the shape, so masks hold only 0 and the grey.
//
// Every call returns nothing (or false) when it cannot produce its answer: a size out of range,
// no memory, no font. A failed call changes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "icon/packed_bitmap.h"

#include "icon/geometry.h"

namespace tsl {

// The request numbers of the renderer's contract.
enum class ShapeOperation : int {
  StartUp = 1,
  ShutDown = 2,
  Line = 3,
  Ellipse = 4,
  Rectangle = 5,
  Polygon = 6,
  TextGlyph = 7,
};

inline constexpr int kNoGrey = -1;  // this part of the shape is not wanted

// Common to every shape: the mask's size and whether edges are anti-aliased.
struct MaskCanvas {
  int width = 0, height = 0;
  bool antiAlias = false;
};

// Operation 3. A straight line of `thickness` pixels between the centres of the pixels `from`
// and `to`, with flat ends lying half a pixel beyond those centres, so both end pixels are in
// it (a thickness-1 line from (2, 3) to (5, 3) covers exactly (2..5, 3)). A line whose ends
// coincide is a thickness x thickness square on that pixel.
struct LineRequest {
  MaskCanvas canvas;
  Point from, to;
  int thickness = 1;
  int grey = 255;
};

// Operations 4 (ellipse) and 5 (rectangle), in the box (left, top)-(right, bottom) of mask
// coordinates: the shape covers columns left ... right-1 and rows top ... bottom-1 (the
// ellipse inscribed in them). The outline is a band `thickness` pixels wide running inside
// that box; the interior is the shape within the outline's inner edge, or the whole shape
// when thickness is 0. Outline and interior share that edge exactly, so requested separately
// they neither overlap nor leave a gap. Either grey may be kNoGrey.
struct BoxShapeRequest {
  MaskCanvas canvas;
  int left = 0, top = 0, right = 0, bottom = 0;
  int thickness = 1;
  int interiorGrey = kNoGrey;
  int outlineGrey = kNoGrey;
};

// Operation 6. The closed polygon through the corners (corner pixels' centres), filled by the
// odd-even rule. The outline is a band `thickness` pixels wide centred on the edges, with
// mitred corners; the interior is the polygon less that band, so again the two share one edge.
// With thickness 0 the interior is what a thickness-1 outline and its interior cover together:
// the corner pixels belong to the shape, as they do to the line. Either grey may be kNoGrey.
struct PolygonRequest {
  MaskCanvas canvas;
  std::vector<Point> corners;
  int thickness = 1;
  int interiorGrey = kNoGrey;
  int outlineGrey = kNoGrey;
};

// Operation 7: the font of a text glyph. `size` is the font's height in pixels; bold is weight
// 700, otherwise the typeface's normal weight. Glyphs are always drawn anti-aliased.
struct GlyphFont {
  std::string typeface;
  int size = 16;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const GlyphFont&, const GlyphFont&) = default;
};

class ShapeRenderer {
 public:
  virtual ~ShapeRenderer() = default;

  // Operations 1 and 2, each sent once by the application around every other request.
  virtual bool startUp() = 0;
  virtual void shutDown() = 0;

  // Operations 3 to 6: a new mask of canvas.width x canvas.height. A shape reaching past the
  // mask is clipped to it.
  virtual std::optional<PackedBitmap> line(const LineRequest& request) = 0;
  virtual std::optional<PackedBitmap> ellipse(const BoxShapeRequest& request) = 0;
  virtual std::optional<PackedBitmap> rectangle(const BoxShapeRequest& request) = 0;
  virtual std::optional<PackedBitmap> polygon(const PolygonRequest& request) = 0;

  // Operation 7. `glyph` is one single-byte character (Windows-1252, as the text tool keeps
  // its text). Measuring answers the glyph's advance width in pixels; the text's line height
  // is the font's height (ascent plus descent) in pixels.
  virtual std::optional<int> measureGlyph(const GlyphFont& font, std::uint8_t glyph) = 0;
  virtual std::optional<int> fontHeight(const GlyphFont& font) = 0;
  // Draws the glyph into an existing 8-bit mask with its character cell's top-left corner at
  // (x, y) (the cell is fontHeight tall, its baseline at the font's ascent), clipped to the
  // mask; coverage scaled to `grey` is combined with what the mask holds by taking the larger
  // value, so glyphs drawn side by side may touch or overlap. False when nothing could be
  // drawn (a mask of another depth, no font); the mask is then unchanged.
  virtual bool drawGlyph(const GlyphFont& font, std::uint8_t glyph, PackedBitmap& mask, int x, int y,
                         std::uint8_t grey) = 0;
};

}  // namespace tsl
