/*
 * Commits a finished rectangle, ellipse, line or polygon to the colour and alpha planes. Each
 * commit clips the shape's box, grown by the thickness and kShapeMargin, to the image. It then
 * asks the ShapeRenderer for 8-bit outline and interior masks over that part in mask coordinates.
 * Only once every mask exists are they blended through blendShapeMasks(), so a failed render
 * leaves both planes unchanged. The *Reach() functions return the shape's box grown by the clamped
 * thickness plus 1.
 */
#include "paint/shape_commit.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "icon/cover_weights.h"
#include "icon/pixel.h"

namespace tsl {
namespace {

// The part of `box` grown by `margin` that lies over the image, or none.
std::optional<ImageBox> visiblePart(ImageBox box, int margin, const PackedBitmap& plane) {
  // The sums are taken in long long, so a box near the int limits cannot overflow when grown by
  // the margin.
  const long long l = std::max<long long>(0LL + box.left - margin, 0);
  const long long t = std::max<long long>(0LL + box.top - margin, 0);
  const long long r = std::min<long long>(0LL + box.right + margin, plane.width());
  const long long b = std::min<long long>(0LL + box.bottom + margin, plane.height());
  if (l >= r || t >= b) return std::nullopt;
  return ImageBox{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
}

MaskCanvas canvasOver(const ImageBox& part, bool antiAlias) {
  return {part.right - part.left, part.bottom - part.top, antiAlias};
}

// Mask coordinates of an image coordinate, for a mask whose (0, 0) lies over `origin`. The
// shapes may be dragged far outside the image; keep them in int range.
int toMask(int image, int origin) {
  // A point dragged to INT_MAX lands at INT_MAX / 4 in mask space.
  return static_cast<int>(std::clamp<long long>(0LL + image - origin, INT_MIN / 4, INT_MAX / 4));
}

}  // namespace

ShapePasses shapePasses(const ToolSettings& s) {
  ShapePasses p;
  p.thickness = std::clamp(s.settingsLineThickness, 1, 64);
  // Fill mode 0 is hollow, with the outline only. Any other mode draws the interior, which gets
  // the outline's thickness only when the outline is enabled and 0 otherwise.
  const bool hollow = s.fillMode == 0;
  const bool outlineOn = s.settingsOutlineEnable != 0;
  p.outline = outlineOn || hollow;  // LT is never below 1
  p.fill = !hollow;
  p.fillThickness = outlineOn ? p.thickness : 0;
  p.outlineColour = s.settingsForegroundColor & 0xFFFFFFu;
  // Fill mode 2 fills with the paper colour; any other filled mode uses the background colour.
  p.fillColour = (s.fillMode == 2 ? s.settingsPaperColor : s.settingsBackgroundColor) & 0xFFFFFFu;
  return p;
}

ShapeInk shapeInk(const ToolSettings& s, const ShapePasses& passes) {
  // Opacity and alpha level are clamped to 0 ... 255, and only the two draw-on bits are kept.
  return {passes.outlineColour, passes.fillColour, std::clamp(s.settingsFillOpacity, 0, 255),
          std::clamp(s.settingsAlphaLevel, 0, 255), s.settingsDrawOn & 3};
}

void blendShapeMasks(PackedBitmap& colour, PackedBitmap& alpha, Point origin, const PackedBitmap* interior,
                     const PackedBitmap* outline, const ShapeInk& ink) {
  if (!planesFit(colour, alpha)) return;
  // Either mask may be absent; with neither, there is nothing to blend.
  const PackedBitmap* any = interior ? interior : outline;
  if (!any) return;
  if ((interior && interior->bitCount() != 8) || (outline && outline->bitCount() != 8)) return;
  const bool onColour = ink.drawOn & 1, onAlpha = ink.drawOn & 2;
  const unsigned op = static_cast<unsigned>(ink.opacity), level = static_cast<unsigned>(ink.alphaLevel);
  // On both planes the colour is weighed by what the old pixel covers.
  const CoverWeights* weights = onColour && onAlpha ? &coverWeights(level) : nullptr;
  const unsigned fillR = redOf(ink.fillColour), fillG = greenOf(ink.fillColour), fillB = blueOf(ink.fillColour);
  const unsigned lineR = redOf(ink.outlineColour), lineG = greenOf(ink.outlineColour),
                 lineB = blueOf(ink.outlineColour);

  // The image rows and columns both masks lie over.
  int width = any->width(), height = any->height();
  // With both masks present, only their common size is walked.
  if (interior && outline)
    width = std::min(interior->width(), outline->width()), height = std::min(interior->height(), outline->height());
  // Mask pixel (i, j) lies over image pixel origin + (i, j), and the range stops at the image's
  // edges.
  const int x0 = std::max(0, -origin.x), y0 = std::max(0, -origin.y);
  const int x1 = static_cast<int>(std::min<long long>(width, 0LL + colour.width() - origin.x));
  const int y1 = static_cast<int>(std::min<long long>(height, 0LL + colour.height() - origin.y));

  for (int j = y0; j < y1; ++j) {
    const std::uint8_t* f = interior ? interior->row(j) : nullptr;
    const std::uint8_t* o = outline ? outline->row(j) : nullptr;
    std::uint8_t* c = colour.row(origin.y + j) + 3 * (origin.x + x0);  // blue, green, red
    std::uint8_t* a = alpha.row(origin.y + j) + origin.x + x0;
    for (int i = x0; i < x1; ++i, c += 3, ++a) {
      const unsigned line = o ? o[i] : 0;
      unsigned fill = f ? f[i] : 0;
      if (fill && line) fill = line == 255 ? 0 : std::min(255u, fill * 255 / (255 - line));
      if (fill) {
        if (onColour) {
          // Opacity scales only the colour weight; the alpha plane moves by the full mask value.
          const unsigned w = weights ? (*weights)(fill * op / 255, *a) : fill * op / 255;
          c[0] = blend(c[0], fillB, w), c[1] = blend(c[1], fillG, w), c[2] = blend(c[2], fillR, w);
        }
        if (onAlpha) *a = blend(*a, level, fill);
      }
      if (line) {
        if (onColour) {
          // The line's colour weight reads the alpha that the fill step has just moved.
          const unsigned w = weights ? (*weights)(line * op / 255, *a) : line * op / 255;
          c[0] = blend(c[0], lineB, w), c[1] = blend(c[1], lineG, w), c[2] = blend(c[2], lineR, w);
        }
        if (onAlpha) *a = blend(*a, level, line);
      }
    }
  }
}

bool commitBoxShape(ShapeRenderer& renderer, BoxShape shape, ImageBox box, const ToolSettings& settings,
                    PackedBitmap& colour, PackedBitmap& alpha) {
  if (!planesFit(colour, alpha)) return false;
  // Dragging up or left gives reversed edges, so they are swapped to keep left <= right and top <=
  // bottom.
  if (box.left > box.right) std::swap(box.left, box.right);
  if (box.top > box.bottom) std::swap(box.top, box.bottom);
  // A box of zero width or height, or one wholly off the image, draws nothing but still succeeds.
  if (box.left == box.right || box.top == box.bottom) return true;
  const auto part = visiblePart(box, kShapeMargin, colour);
  if (!part) return true;

  const ShapePasses passes = shapePasses(settings);
  BoxShapeRequest request;
  request.canvas = canvasOver(*part, settings.settingsAntiAlias != 0);
  // The edges are moved into mask coordinates, where (0, 0) lies over the part's top left.
  request.left = toMask(box.left, part->left), request.top = toMask(box.top, part->top);
  request.right = toMask(box.right, part->left), request.bottom = toMask(box.bottom, part->top);
  auto render = [&](const BoxShapeRequest& r) {
    return shape == BoxShape::Rectangle ? renderer.rectangle(r) : renderer.ellipse(r);
  };

  std::optional<PackedBitmap> outline, interior;
  if (passes.outline) {
    BoxShapeRequest r = request;
    r.thickness = passes.thickness, r.outlineGrey = 255;
    // A failed render returns before anything is blended, so the planes stay unchanged.
    if (!(outline = render(r))) return false;
  }
  if (passes.fill) {
    BoxShapeRequest r = request;
    // The interior pass uses fillThickness, which is 0 when the outline is off.
    r.thickness = passes.fillThickness, r.interiorGrey = 255;
    if (!(interior = render(r))) return false;
  }
  blendShapeMasks(colour, alpha, {part->left, part->top}, interior ? &*interior : nullptr,
                  outline ? &*outline : nullptr, shapeInk(settings, passes));
  return true;
}

bool commitLine(ShapeRenderer& renderer, Point from, Point to, const ToolSettings& settings,
                PackedBitmap& colour, PackedBitmap& alpha) {
  if (!planesFit(colour, alpha)) return false;
  const ShapePasses passes = shapePasses(settings);
  // A thick line's flat ends reach up to LT / sqrt 2 past its end pixels on a diagonal.
  const ImageBox box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
                     std::max(from.y, to.y) + 1};
  // The box of the endpoints is exclusive on the right and bottom, hence the + 1, and is grown by
  // the line thickness as well as kShapeMargin.
  const auto part = visiblePart(box, passes.thickness + kShapeMargin, colour);
  if (!part) return true;
  LineRequest request;
  request.canvas = canvasOver(*part, settings.settingsAntiAlias != 0);
  request.from = {toMask(from.x, part->left), toMask(from.y, part->top)};
  request.to = {toMask(to.x, part->left), toMask(to.y, part->top)};
  request.thickness = passes.thickness;
  request.grey = 255;
  // The line is a single mask, blended as the outline in the outline colour whatever the fill
  // mode.
  const auto mask = renderer.line(request);
  if (!mask) return false;
  ShapeInk ink = shapeInk(settings, passes);
  blendShapeMasks(colour, alpha, {part->left, part->top}, nullptr, &*mask, ink);
  return true;
}

bool commitPolygon(ShapeRenderer& renderer, std::span<const Point> corners, const ToolSettings& settings,
                   PackedBitmap& colour, PackedBitmap& alpha) {
  if (!planesFit(colour, alpha)) return false;
  if (corners.empty()) return true;
  const ShapePasses passes = shapePasses(settings);
  ImageBox box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const Point& p : corners) {
    box.left = std::min(box.left, p.x), box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x), box.bottom = std::max(box.bottom, p.y);
  }
  // The + 1 turns the last corner pixel into an exclusive edge, held at INT_MAX.
  box.right = static_cast<int>(std::min<long long>(0LL + box.right + 1, INT_MAX));
  box.bottom = static_cast<int>(std::min<long long>(0LL + box.bottom + 1, INT_MAX));
  // Mitred corners reach up to LT past a corner; both passes share this one grid.
  const auto part = visiblePart(box, passes.thickness + kShapeMargin, colour);
  if (!part) return true;
  PolygonRequest request;
  request.canvas = canvasOver(*part, settings.settingsAntiAlias != 0);
  request.corners.reserve(corners.size());
  for (const Point& p : corners) request.corners.push_back({toMask(p.x, part->left), toMask(p.y, part->top)});

  std::optional<PackedBitmap> outline, interior;
  if (passes.outline) {
    PolygonRequest r = request;
    r.thickness = passes.thickness, r.outlineGrey = 255;
    if (!(outline = renderer.polygon(r))) return false;
  }
  if (passes.fill) {
    PolygonRequest r = request;
    r.thickness = passes.fillThickness, r.interiorGrey = 255;
    if (!(interior = renderer.polygon(r))) return false;
  }
  blendShapeMasks(colour, alpha, {part->left, part->top}, interior ? &*interior : nullptr,
                  outline ? &*outline : nullptr, shapeInk(settings, passes));
  return true;
}

std::optional<PlanesCopy> copyPlanes(const PackedBitmap& colour, const PackedBitmap& alpha, Rect box) {
  if (!planesFit(colour, alpha)) return std::nullopt;
  // The box is clipped to the image; an empty result or a failed crop of either plane gives none.
  box = clipped(box, colour.width(), colour.height());
  if (box.empty()) return std::nullopt;
  auto c = cropPlane(colour, box);
  auto a = cropPlane(alpha, box);
  if (!c || !a) return std::nullopt;
  return PlanesCopy{box, std::move(*c), std::move(*a)};
}

namespace {
// One pixel past the clamped line thickness.
int reachMargin(const ToolSettings& settings) { return std::clamp(settings.settingsLineThickness, 1, 64) + 1; }
}  // namespace

Rect lineReach(Point from, Point to, const ToolSettings& settings) {
  const Point corners[] = {from, to};
  // A line reaches as far as a polygon made of its two ends.
  return polygonReach(corners, settings);
}

Rect boxReach(ImageBox b, const ToolSettings& settings) {
  const int r = reachMargin(settings);
  // The right and bottom of b are used as they stand, while polygonReach() adds 1 to its last
  // corner pixels.
  return Rect::fromEdges(b.left - r, b.top - r, b.right + r, b.bottom + r);
}

Rect polygonReach(std::span<const Point> corners, const ToolSettings& settings) {
  if (corners.empty()) return {};
  ImageBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Point& c : corners) {
    box.left = std::min(box.left, c.x), box.top = std::min(box.top, c.y);
    box.right = std::max(box.right, c.x), box.bottom = std::max(box.bottom, c.y);
  }
  const int r = reachMargin(settings);
  return Rect::fromEdges(box.left - r, box.top - r, box.right + r + 1, box.bottom + r + 1);
}

}  // namespace tsl
