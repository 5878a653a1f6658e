#include "paint/flood_fill.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "icon/cover_weights.h"
#include "paint/smoothing_filter.h"

namespace tsl {

namespace {

std::uint8_t byteOf(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// One pending span: row y was filled from x1 to x2; row y + dy is still to be searched.
struct Span {
  std::int32_t y, x1, x2, dy;
};

// Starts at the preference's capacity and grows as the region asks: the mask marks every pixel
// taken, so each run is pushed a few times at most and the search always ends. A push that
// points off the image is dropped.
class SpanStack {
 public:
  SpanStack(int capacity, int height) : height_(height) { spans_.reserve(static_cast<std::size_t>(capacity)); }
  void push(int y, int x1, int x2, int dy) {
    if (y + dy < 0 || y + dy >= height_) return;
    spans_.push_back({y, x1, x2, dy});
  }
  bool pop(Span& span) {
    if (spans_.empty()) return false;
    span = spans_.back();
    spans_.pop_back();
    return true;
  }

 private:
  std::vector<Span> spans_;
  int height_;
};

// The value of pixel x of a row of the reference plane, in the layout of the fill value.
template <int Bytes>
PixelValue valueAt(const std::uint8_t* row, int x) {
  if constexpr (Bytes == 3) {
    const std::uint8_t* p = row + 3 * x;
    return makePixel(p[2], p[1], p[0]);
  } else {
    return row[x];
  }
}

// The span-based seed fill. Taking a pixel is meant to overwrite it with the fill value, which
// the seed does not match, so that the search never comes back to it; marking it in the mask
// instead keeps the same rule without a working copy of the plane: a pixel matches while it
// is unmarked and its value matches the seed's.
template <int Bytes>
void searchRegion(const PackedBitmap& reference, int seedX, int seedY, const FillTolerance& tolerance,
                  PackedBitmap& mask, int stackCapacity) {
  const int w = reference.width(), h = reference.height();
  const PixelValue seed = valueAt<Bytes>(reference.row(seedY), seedX);
  SpanStack stack(stackCapacity, h);
  stack.push(seedY, seedX, seedX, 1);
  stack.push(seedY + 1, seedX, seedX, -1);
  Span span;
  while (stack.pop(span)) {
    const int y = span.y + span.dy, x1 = span.x1, x2 = span.x2, dy = span.dy;
    const std::uint8_t* in = reference.row(y);
    std::uint8_t* taken = mask.row(y);
    const auto matches = [&](int x) {
      return taken[x] == 0 && withinTolerance(valueAt<Bytes>(in, x), seed, tolerance);
    };

    int x = x1;
    for (; x >= 0 && matches(x); --x) taken[x] = 255;
    int l = x + 1;
    bool skipping = x >= x1;  // nothing at x1: look for the next match inside x1 ... x2
    if (!skipping) {
      if (l < x1) stack.push(y, l, x1 - 1, -dy);  // leaked left past the parent span
      x = x1 + 1;
    }
    for (;;) {
      if (!skipping) {
        for (; x < w && matches(x); ++x) taken[x] = 255;
        stack.push(y, l, x - 1, dy);
        if (x > x2 + 1) stack.push(y, x2 + 1, x - 1, -dy);  // leaked right past it
      }
      skipping = false;
      for (++x; x <= x2 && !matches(x); ++x) {
      }
      l = x;
      if (x > x2) break;
    }
  }
}

}  // namespace

int fillStackCapacity(int setting) { return std::clamp(setting, kMinFillStack, kMaxFillStack); }

FillTolerance fillTolerance(const ToolSettings& s) {
  // 0 would match nothing, not even the seed: it is read as 1, equal values only.
  const auto atLeastOne = [](int t) { return std::max(t, 1); };
  if (s.settingsBucketfillRef & 2) {
    // Alpha values sit in the red channel; green and blue are 0 on both sides and pass.
    const int t = atLeastOne(s.toleranceIdent ? s.toleranceGrey
                                              : (s.toleranceRed + s.toleranceGreen + s.toleranceBlue) / 3);
    return {t, t, t};
  }
  if (s.toleranceIdent) return {atLeastOne(s.toleranceGrey), atLeastOne(s.toleranceGrey), atLeastOne(s.toleranceGrey)};
  return {atLeastOne(s.toleranceRed), atLeastOne(s.toleranceGreen), atLeastOne(s.toleranceBlue)};
}

bool withinTolerance(PixelValue p, PixelValue q, const FillTolerance& t) {
  return std::abs(redOf(p) - redOf(q)) < t.red && std::abs(greenOf(p) - greenOf(q)) < t.green &&
         std::abs(blueOf(p) - blueOf(q)) < t.blue;
}

FillValues chooseFillValues(const ToolSettings& s, FillButton button, bool shift) {
  FillValues v;
  v.alphaReference = (s.settingsBucketfillRef & 2) != 0;
  if (button == FillButton::Right)
    v.colour = s.settingsForegroundColor;
  else if (shift || button == FillButton::Middle)
    v.colour = s.settingsPaperColor;
  else
    v.colour = s.settingsBackgroundColor;
  v.colour &= 0xFFFFFFu;
  v.alpha = byteOf(s.settingsAlphaLevel);
  v.reference = v.alphaReference ? v.alpha : v.colour;
  return v;
}

std::optional<PackedBitmap> gatherFillRegion(const PackedBitmap& reference, int seedX, int seedY,
                                             const FillTolerance& tolerance, std::uint8_t maskValue,
                                             int stackCapacity) {
  if (reference.bitCount() != 24 && reference.bitCount() != 8) return std::nullopt;
  const int w = reference.width(), h = reference.height();
  try {
    std::optional<PackedBitmap> mask = PackedBitmap::create(w, h, standardPalette(8), 8);
    if (!mask) return std::nullopt;
    if (seedX < 0 || seedY < 0 || seedX >= w || seedY >= h) return mask;

    const int capacity = fillStackCapacity(stackCapacity);
    if (reference.bitCount() == 24)
      searchRegion<3>(reference, seedX, seedY, tolerance, *mask, capacity);
    else
      searchRegion<1>(reference, seedX, seedY, tolerance, *mask, capacity);
    if (maskValue != 255)
      for (int y = 0; y < h; ++y) std::replace(mask->row(y), mask->row(y) + w, std::uint8_t{255}, maskValue);
    return mask;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

bool composeFill(PackedBitmap& colour, PackedBitmap& alpha, PackedBitmap mask, const FillComposition& c) {
  const int w = mask.width(), h = mask.height();
  if (mask.bitCount() != 8 || !planesFit(colour, alpha) || colour.width() != w || colour.height() != h) return false;
  if (c.smooth) {
    try {
      smooth(mask, kSmoothFill);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  const bool onColour = (c.drawOn & 1) != 0, onAlpha = (c.drawOn & 2) != 0;
  const unsigned r = redOf(c.colour), g = greenOf(c.colour), b = blueOf(c.colour);
  // On both planes the colour is weighed by what the old pixel covers.
  const CoverWeights* weights = onColour && onAlpha ? &coverWeights(c.alpha) : nullptr;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* m = mask.row(y);
    std::uint8_t* rgb = colour.row(y);
    std::uint8_t* a = alpha.row(y);
    for (int x = 0; x < w; ++x) {
      const unsigned weight = m[x];
      if (weight == 0) continue;
      if (onColour) {
        const unsigned w = weights ? (*weights)(weight, a[x]) : weight;
        std::uint8_t* p = rgb + 3 * x;
        p[0] = blend(p[0], b, w);
        p[1] = blend(p[1], g, w);
        p[2] = blend(p[2], r, w);
      }
      if (onAlpha) a[x] = blend(a[x], c.alpha, weight);
    }
  }
  return true;
}

FillOutcome floodFill(PackedBitmap& colour, PackedBitmap& alpha, const ToolSettings& s, int stackSize, int x,
                      int y, FillButton button, bool shift) {
  if (x < 0 || y < 0 || x >= colour.width() || y >= colour.height()) return FillOutcome::Outside;
  const FillValues v = chooseFillValues(s, button, shift);
  std::optional<PackedBitmap> mask =
      gatherFillRegion(v.alphaReference ? alpha : colour, x, y, fillTolerance(s),
                       byteOf(s.settingsFillOpacity), stackSize);
  if (!mask) return FillOutcome::Failed;
  const FillComposition composition{s.settingsAntiAlias != 0, s.settingsDrawOn, v.colour, v.alpha};
  return composeFill(colour, alpha, std::move(*mask), composition) ? FillOutcome::Filled : FillOutcome::Failed;
}

}  // namespace tsl
