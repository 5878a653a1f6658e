#pragma once
// Committing a line, rectangle, ellipse or polygon into the working planes: ask the shape-mask
// renderer for the outline and interior masks the settings call for, then blend the outline
// colour and the fill colour through them into the colour plane, the alpha plane or both.
//
// Masks are laid over the image so that the shape keeps a 4-pixel margin in them (a
// rectangle or ellipse in image box R has its mask's pixel (0, 0) over (R.left - 4, R.top - 4));
// a shape reaching past the image only gets masks for the part over it, so nothing outside the
// planes is read, written or rendered.
#include <cstdint>
#include <span>

#include "paint/tool_settings.h"
#include "icon/packed_bitmap.h"
#include "paint/shape_renderer.h"

namespace tsl {

// A shape's box in image pixels: columns left ... right-1, rows top ... bottom-1.
struct ImageBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const ImageBox&, const ImageBox&) = default;
};

inline constexpr int kShapeMargin = 4;

// What the settings ask of a rectangle, ellipse or polygon, each setting held to its range.
struct ShapePasses {
  bool outline = false;     // (outline enabled, LT > 0) or Hollow: an outline LT wide
  bool fill = false;        // not Hollow
  int thickness = 1;        // LT, 1 to 64
  int fillThickness = 0;    // the interior stops inside the outline: LT, or 0 without one
  PixelValue outlineColour = 0;  // the paint colour
  PixelValue fillColour = 0;     // Fill: the fill colour; Paper: the paper colour
};
ShapePasses shapePasses(const ToolSettings& settings);

// How masks become pixels: colour weights are mask x opacity / 255; alpha moves towards the
// alpha level by the mask itself. drawOn bit 0 paints colour, bit 1 alpha.
struct ShapeInk {
  PixelValue outlineColour = 0, fillColour = 0;
  int opacity = 255;
  int alphaLevel = 255;
  int drawOn = 3;
};
ShapeInk shapeInk(const ToolSettings& settings, const ShapePasses& passes);

// Blends the interior mask, then the outline mask (each a full-strength coverage mask, either
// may be null), laid with pixel (0, 0) over image pixel `origin`, into the planes (24-bit
// colour, 8-bit alpha of one size). Where an anti-aliased interior edge meets the outline, the
// interior's weight is raised by what the outline will cover over it, so the two together
// cover each pixel as much as the whole shape does: no seam of the old pixels between them.
void blendShapeMasks(PackedBitmap& colour, PackedBitmap& alpha, Point origin, const PackedBitmap* interior,
                     const PackedBitmap* outline, const ShapeInk& ink);

enum class BoxShape { Rectangle, Ellipse };

// A shape shown before it is put down is drawn into a copy of the pixels it can reach: the
// planes over `box` (held to the image), its points moved by (-box.x, -box.y). None when the box
// misses the image or memory runs out.
struct PlanesCopy {
  Rect box;
  PackedBitmap colour, alpha;
};
std::optional<PlanesCopy> copyPlanes(const PackedBitmap& colour, const PackedBitmap& alpha, Rect box);

// The image pixels a shape drawn with these settings may change (the outline reaches past its
// points by the line thickness): the preview copies them, the commit repaints them.
Rect lineReach(Point from, Point to, const ToolSettings& settings);
Rect boxReach(ImageBox box, const ToolSettings& settings);
Rect polygonReach(std::span<const Point> corners, const ToolSettings& settings);

// Each commit returns false when the renderer failed for any mask it needed: the planes are
// then unchanged. A shape with nothing over the image changes nothing and succeeds.
bool commitBoxShape(ShapeRenderer& renderer, BoxShape shape, ImageBox box, const ToolSettings& settings,
                    PackedBitmap& colour, PackedBitmap& alpha);
// A line between two image pixels, LT wide, in the paint colour.
bool commitLine(ShapeRenderer& renderer, Point from, Point to, const ToolSettings& settings,
                PackedBitmap& colour, PackedBitmap& alpha);
// The closed polygon through image pixels, with the rectangle's outline and fill rules.
bool commitPolygon(ShapeRenderer& renderer, std::span<const Point> corners, const ToolSettings& settings,
                   PackedBitmap& colour, PackedBitmap& alpha);

}  // namespace tsl
