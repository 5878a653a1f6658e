#include "transform/resize_request.h"

#include <utility>

#include "icon/picture_limits.h"

namespace tsl {

namespace {

int percentOf(int side, int percent) { return static_cast<int>(static_cast<double>(side) * percent * 0.01 + 0.5); }

}  // namespace

FittedSize resizedSize(const ResizeRequest& r, int width, int height) {
  if (r.byDimensions) return r.constant ? fitProportionally(width, height, r.width, r.depth) : FittedSize{r.width, r.depth};
  return {percentOf(width, r.xPercent), percentOf(height, r.constant ? r.xPercent : r.yPercent)};
}

bool resizePlanes(PackedBitmap& colour, PackedBitmap& alpha, const ResizeRequest& request) {
  const FittedSize size = resizedSize(request, colour.width(), colour.height());
  // Repeated enlargements would otherwise grow a selection without bound.
  if (size.width < 1 || size.height < 1 || pictureTooLarge(std::uint64_t(size.width), std::uint64_t(size.height)))
    return false;
  // Weighted by alpha, so a soft edge takes no colour from the transparent pixels beside it;
  // a picture too large to weigh is scaled plane by plane.
  std::optional<PackedBitmap> newColour, newAlpha;
  if (const auto joined = mergeAlpha(colour, alpha))
    if (const auto scaled = resampleAlphaWeighted(*joined, size.width, size.height, request.filter))
      newColour = colourOf(*scaled), newAlpha = alphaOf(*scaled);
  if (!newColour || !newAlpha) {
    newColour = resample(colour, size.width, size.height, request.filter);
    newAlpha = resample(alpha, size.width, size.height, request.filter);
  }
  if (!newColour || !newAlpha) return false;
  colour = std::move(*newColour);
  alpha = std::move(*newAlpha);
  return true;
}

}  // namespace tsl
