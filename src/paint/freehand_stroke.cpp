/*
 * Turns the tool settings into a pair of tips and a paint, then runs one stroke over a 24-bit
 * colour plane and an 8-bit alpha plane. begin() checks the planes and tips, copies each tip into
 * flat weight rows with the non-zero run of each row, and, when drawing on colour, keeps the
 * colour plane as it was at the start, plus the starting alpha when drawing on both planes. Each
 * dab() clips the tip's box to the image and stamps alpha, then colour. Colour is always blended
 * from the starting copy by the largest weight the pixel has had, while alpha blends onto the live
 * plane and builds up.
 */
#include "paint/freehand_stroke.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "paint/brush_tips.h"

namespace tsl {
namespace {

bool isGrey(const PackedBitmap& b) { return b.bitCount() == 8; }

std::uint8_t level(std::int32_t value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

// Both tips come from the same settings, so they share one shape and size, which begin() requires;
// only their peak weight differs. If either tip fails, no pair is returned.
std::optional<FreehandTips> buildFreehandTips(FreehandTool tool, const ToolSettings& settings) {
  const std::uint8_t opacity = level(settings.settingsFillOpacity);
  std::optional<PackedBitmap> colour, alpha;
  if (tool == FreehandTool::Pen) {
    colour = buildPenTip(settings, 0, opacity);
    alpha = buildPenTip(settings, 0, 255);
  } else {
    // Brush type 1 gives a hard tip; any other value gives a soft one.
    const TipType type = settings.settingsBrushType == 1 ? TipType::Hard : TipType::Soft;
    colour = buildSoftTip(settings, 0, opacity, type);
    alpha = buildSoftTip(settings, 0, 255, type);
  }
  if (!colour || !alpha) return std::nullopt;
  return FreehandTips{std::move(*colour), std::move(*alpha)};
}

StrokePaint strokePaint(FreehandTool tool, const ToolSettings& settings) {
  StrokePaint p;
  // The mask keeps only the 0x00BBGGRR bits and drops whatever the setting holds in its top byte.
  p.colour = (tool == FreehandTool::Eraser ? settings.settingsPaperColor : settings.settingsForegroundColor) & 0xFFFFFFu;
  p.alphaLevel = level(settings.settingsAlphaLevel);
  p.onColour = (settings.settingsDrawOn & 1) != 0;
  p.onAlpha = (settings.settingsDrawOn & 2) != 0;
  return p;
}

std::optional<std::uint32_t> pickedColour(const PackedBitmap& colour, Point at) {
  const PixelValue p = colour.pixel(at.x, at.y);
  // A pixel the plane reports as kNoPixel gives no colour.
  if (p == kNoPixel) return std::nullopt;
  return p & 0xFFFFFFu;
}

std::optional<Stroke> Stroke::begin(const PackedBitmap& colour, const PackedBitmap& alpha,
                                    const FreehandTips& tips, StrokePaint paint) {
  // Each pair must match in size, because the stamps index both planes, and both tips, with one
  // set of coordinates.
  if (colour.bitCount() != 24 || !isGrey(alpha) || colour.width() != alpha.width() ||
      colour.height() != alpha.height())
    return std::nullopt;
  if (!isGrey(tips.colour) || !isGrey(tips.alpha) || tips.colour.width() != tips.alpha.width() ||
      tips.colour.height() != tips.alpha.height())
    return std::nullopt;
  try {
    Stroke s;
    s.paint_ = paint;
    s.width_ = colour.width();
    s.height_ = colour.height();
    s.tipWidth_ = tips.colour.width();
    s.tipHeight_ = tips.colour.height();
    const auto tipPixels = static_cast<std::size_t>(s.tipWidth_) * s.tipHeight_;
    s.colourTip_.resize(tipPixels);
    s.alphaTip_.resize(tipPixels);
    s.colourRuns_.resize(s.tipHeight_);
    s.alphaRuns_.resize(s.tipHeight_);
    // Copies one tip row by row and records its run: first is the first non-zero column, end is
    // one past the last. A row of all zeros ends with first == end == tipWidth_, which is an empty
    // run.
    const auto copyTip = [&](const PackedBitmap& tip, std::vector<std::uint8_t>& weights, std::vector<Run>& runs) {
      for (int j = 0; j < s.tipHeight_; ++j) {
        std::uint8_t* row = weights.data() + static_cast<std::size_t>(j) * s.tipWidth_;
        std::memcpy(row, tip.row(j), s.tipWidth_);
        Run& r = runs[j];
        while (r.first < s.tipWidth_ && row[r.first] == 0) ++r.first;
        r.end = s.tipWidth_;
        while (r.end > r.first && row[r.end - 1] == 0) --r.end;
      }
    };
    copyTip(tips.colour, s.colourTip_, s.colourRuns_);
    copyTip(tips.alpha, s.alphaTip_, s.alphaRuns_);
    // The starting copy and the coverage exist only when drawing on colour, and stampColour() runs
    // only then. Drawing on alpha alone keeps no copy.
    if (paint.onColour) {
      const auto rowBytes = static_cast<std::size_t>(s.width_) * 3;
      s.coverage_.assign(static_cast<std::size_t>(s.width_) * s.height_, 0);
      s.startColour_.resize(rowBytes * s.height_);
      const Plane<std::uint8_t> start = planeOf(s.startColour_.data(), s.width_, s.height_, 3);
      const Plane<const std::uint8_t> from = planeOf(colour);
      for (int y = 0; y < s.height_; ++y) std::memcpy(start.row(y), from.row(y), rowBytes);
      if (paint.onAlpha) {
        s.startAlpha_.resize(static_cast<std::size_t>(s.width_) * s.height_);
        const Plane<const std::uint8_t> alphaFrom = planeOf(alpha);
        for (int y = 0; y < s.height_; ++y)
          std::memcpy(s.startAlpha_.data() + static_cast<std::size_t>(y) * s.width_, alphaFrom.row(y), s.width_);
        s.weights_ = &coverWeights(paint.alphaLevel);
      }
    }
    return s;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

Rect Stroke::dab(PackedBitmap& colour, PackedBitmap& alpha, Point at) {
  // Undo may have swapped the planes under a stroke in progress; another size is another row.
  if (colour.width() != width_ || colour.height() != height_ || alpha.width() != width_ ||
      alpha.height() != height_ || colour.bitCount() != 24 || !isGrey(alpha))
    return {};
  // The tip is centred by integer halving: a 5-wide tip at x = 10 starts at 8 and covers 8 ... 12,
  // and a 4-wide tip at 10 covers 8 ... 11.
  const int left = at.x - tipWidth_ / 2, top = at.y - tipHeight_ / 2;
  const int x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int x1 = std::min(left + tipWidth_, width_), y1 = std::min(top + tipHeight_, height_);
  // A tip that lies wholly off the image gives an empty box and writes nothing.
  if (x0 >= x1 || y0 >= y1) return {};
  const Rect box{x0, y0, x1 - x0, y1 - y0};
  // Alpha is stamped first, but the colour weight reads startAlpha_ and not the alpha just laid
  // down, so the two stamps do not feed each other.
  if (paint_.onAlpha) stampAlpha(planeOf(alpha), left, top, box);
  if (paint_.onColour) stampColour(planeOf(colour), left, top, box);
  return box;
}

void Stroke::stampAlpha(Plane<std::uint8_t> alpha, int left, int top, Rect box) const {
  const unsigned target = paint_.alphaLevel;
  for (int y = box.y; y < box.y + box.height; ++y) {
    const int j = y - top;
    // Tip columns i cover image columns left + i; only those inside the box are touched.
    const int xs = std::max(left + alphaRuns_[j].first, box.x);
    const int xe = std::min(left + alphaRuns_[j].end, box.x + box.width);
    const std::uint8_t* weights = alphaTip_.data() + static_cast<std::size_t>(j) * tipWidth_;
    std::uint8_t* dst = alpha.row(y);
    // Each dab blends over what earlier dabs left, so overlapping dabs keep pushing alpha towards
    // the target.
    for (int x = xs; x < xe; ++x) dst[x] = blend(dst[x], target, weights[x - left]);
  }
}

void Stroke::stampColour(Plane<std::uint8_t> colour, int left, int top, Rect box) {
  const unsigned r = paint_.colour & 0xFFu, g = paint_.colour >> 8 & 0xFFu, b = paint_.colour >> 16 & 0xFFu;
  const auto start = planeOf<const std::uint8_t>(startColour_.data(), width_, height_, 3);
  const Plane<std::uint8_t> cover = planeOf(coverage_.data(), width_, height_, 1);
  for (int y = box.y; y < box.y + box.height; ++y) {
    const int j = y - top;
    const int xs = std::max(left + colourRuns_[j].first, box.x);
    const int xe = std::min(left + colourRuns_[j].end, box.x + box.width);
    const std::uint8_t* weights = colourTip_.data() + static_cast<std::size_t>(j) * tipWidth_;
    std::uint8_t* covered = cover.row(y);
    const std::uint8_t* from = start.row(y);  // blue, green, red
    const std::uint8_t* alphaFrom = weights_ ? startAlpha_.data() + static_cast<std::size_t>(y) * width_ : nullptr;
    std::uint8_t* dst = colour.row(y);
    for (int x = xs; x < xe; ++x) {
      unsigned c = weights[x - left];
      // A weight no larger than the one the pixel already has is skipped, and a larger one
      // replaces it. Weights 100, 200 and 150, in any order, leave the pixel at weight 200 from
      // its starting colour.
      if (c <= covered[x]) continue;
      covered[x] = static_cast<std::uint8_t>(c);
      // Coverage keeps the raw tip weight; only the blend is weighed by the starting alpha.
      if (alphaFrom) c = (*weights_)(c, alphaFrom[x]);
      const std::size_t k = 3 * static_cast<std::size_t>(x);
      // Blending from the starting copy rather than from the current pixel is what keeps repeated
      // dabs from stacking.
      dst[k] = blend(from[k], b, c);
      dst[k + 1] = blend(from[k + 1], g, c);
      dst[k + 2] = blend(from[k + 2], r, c);
    }
  }
}

}  // namespace tsl
