#include "transform/plane_transform.h"

#include <utility>

#include "transform/flip_rotate.h"

namespace tsl {
namespace {

std::optional<PackedBitmap> transformed(const PackedBitmap& plane, PlaneTransform transform) {
  switch (transform) {
    case PlaneTransform::FlipHorizontal: return mirrorLeftRight(plane);
    case PlaneTransform::FlipVertical: return mirrorTopBottom(plane);
    case PlaneTransform::Rotate90: return quarterTurn(plane, 3);
    case PlaneTransform::Rotate180: return quarterTurn(plane, 2);
    case PlaneTransform::Rotate270: return quarterTurn(plane, 1);
  }
  return std::nullopt;
}

}  // namespace

bool transformPlanes(PackedBitmap& colour, PackedBitmap& alpha, PlaneTransform transform) {
  // A turn changes the sides: one plane turned without the other would no longer fit it.
  auto newColour = transformed(colour, transform);
  auto newAlpha = transformed(alpha, transform);
  if (!newColour || !newAlpha) return false;
  colour = std::move(*newColour);
  alpha = std::move(*newAlpha);
  return true;
}

Point transformedPoint(Point p, int width, int height, PlaneTransform transform) {
  switch (transform) {
    case PlaneTransform::FlipHorizontal: return {width - 1 - p.x, p.y};
    case PlaneTransform::FlipVertical: return {p.x, height - 1 - p.y};
    case PlaneTransform::Rotate90: return {p.y, width - 1 - p.x};
    case PlaneTransform::Rotate180: return {width - 1 - p.x, height - 1 - p.y};
    case PlaneTransform::Rotate270: return {height - 1 - p.y, p.x};
  }
  return p;
}

}  // namespace tsl
