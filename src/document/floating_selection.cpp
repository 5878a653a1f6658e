#include "document/floating_selection.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "icon/cover_weights.h"
#include "icon/pixel.h"

namespace tsl {

namespace {


int bytesPerPixel(const PackedBitmap& plane) { return plane.bitCount() / 8; }

// Writes `source` into `plane` with its top-left at (left, top), clipped to the plane.
void paste(PackedBitmap& plane, const PackedBitmap& source, int left, int top) {
  const Rect to = clipped({left, top, source.width(), source.height()}, plane.width(), plane.height());
  if (to.empty()) return;
  const int n = bytesPerPixel(plane);
  for (int y = 0; y < to.height; ++y)
    std::memcpy(plane.row(to.y + y) + n * to.x, source.row(to.y - top + y) + n * (to.x - left),
                static_cast<std::size_t>(n) * to.width);
}

}  // namespace


std::optional<FloatingSelection> FloatingSelection::lift(const PackedBitmap& colour, const PackedBitmap& alpha,
                                                         Rect box, bool cutOut) {
  if (!planesFit(colour, alpha)) return {};
  box = clipped(box, colour.width(), colour.height());
  if (box.empty()) return {};
  auto c = cropPlane(colour, box);
  auto a = cropPlane(alpha, box);
  if (!c || !a) return {};
  FloatingSelection s(std::move(*c), std::move(*a));
  s.left_ = box.x, s.top_ = box.y;
  s.origin_ = box;
  s.cutOut_ = cutOut;
  return s;
}

std::optional<FloatingSelection> FloatingSelection::liftThroughMask(PackedBitmap& colour, PackedBitmap& alpha,
                                                                    Rect box, const PackedBitmap& mask,
                                                                    bool cutOut, std::uint32_t paper) {
  if (!planesFit(colour, alpha) || mask.bitCount() != 8 || mask.width() != box.width ||
      mask.height() != box.height)
    return {};
  const Rect inside = clipped(box, colour.width(), colour.height());
  if (inside.empty()) return {};
  auto c = cropPlane(colour, inside);
  auto a = cropPlane(alpha, inside);
  auto m = cropPlane(mask, {inside.x - box.x, inside.y - box.y, inside.width, inside.height});
  if (!c || !a || !m) return {};
  FloatingSelection s(*c, *a);
  s.left_ = inside.x, s.top_ = inside.y;
  s.origin_ = inside;
  s.cutOut_ = cutOut;
  for (int y = 0; y < inside.height; ++y) {
    const std::uint8_t* cover = m->row(y);
    std::uint8_t* fa = s.alpha_.row(y);
    for (int x = 0; x < inside.width; ++x) fa[x] = blend(0, fa[x], cover[x]);
  }
  if (cutOut) {
    const CoverWeights& covers = coverWeights(255);
    const std::uint8_t paperRgb[3] = {blueOf(paper), greenOf(paper), redOf(paper)};
    for (int y = 0; y < inside.height; ++y) {
      const std::uint8_t* cover = m->row(y);
      std::uint8_t* pc = colour.row(inside.y + y) + 3 * inside.x;
      std::uint8_t* pa = alpha.row(inside.y + y) + inside.x;
      for (int x = 0; x < inside.width; ++x, pc += 3) {
        // The paper shows as the coverage raises the alpha; a hidden colour never tints it.
        const unsigned w = covers(cover[x], pa[x]);
        for (int k = 0; k < 3; ++k) pc[k] = blend(pc[k], paperRgb[k], w);
        pa[x] = std::max(pa[x], cover[x]);
      }
    }
    s.underColour_ = std::move(*c);
    s.underAlpha_ = std::move(*a);
  }
  s.originMask_ = std::move(*m);
  return s;
}

std::optional<FloatingSelection> FloatingSelection::fromPicture(PicturePlanes picture) {
  if (!planesFit(picture.colour, picture.alpha)) return {};
  FloatingSelection s(std::move(picture.colour), std::move(picture.alpha));
  s.moved_ = true;
  return s;
}

void FloatingSelection::moveBy(int dx, int dy) {
  if (!dx && !dy) return;
  left_ += dx, top_ += dy;
  moved_ = true;
}

bool FloatingSelection::nudge(int dx, int dy, int step, int imageWidth, int imageHeight) {
  step = std::max(step, 1);
  const int l = left_ + (dx > 0) * step - (dx < 0) * step;
  const int t = top_ + (dy > 0) * step - (dy < 0) * step;
  if ((dx < 0 && l + colour_.width() < 0) || (dy < 0 && t + colour_.height() < 0) || (dx > 0 && l > imageWidth) ||
      (dy > 0 && t > imageHeight) || (l == left_ && t == top_))
    return false;
  moveBy(l - left_, t - top_);
  return true;
}

bool FloatingSelection::transform(PlaneTransform t) {
  if (!transformPlanes(colour_, alpha_, t)) return false;
  transformed_ = true;
  return true;
}

bool FloatingSelection::replacePlanes(PackedBitmap colour, PackedBitmap alpha) {
  if (!planesFit(colour, alpha)) return false;
  colour_ = std::move(colour);
  alpha_ = std::move(alpha);
  transformed_ = true;
  return true;
}

void FloatingSelection::restoreOrigin(PackedBitmap& colour, PackedBitmap& alpha) const {
  if (!underColour_ || !underAlpha_) return;
  paste(colour, *underColour_, origin_.x, origin_.y);
  paste(alpha, *underAlpha_, origin_.x, origin_.y);
}

void FloatingSelection::place(PackedBitmap& colour, PackedBitmap& alpha, const ToolSettings& settings,
                              bool keepCopy) const {
  if (!planesFit(colour, alpha)) return;
  if (!moved_ && !transformed_) {
    restoreOrigin(colour, alpha);
    return;
  }
  if (underColour_) {
    if (keepCopy) restoreOrigin(colour, alpha);
  } else if (cutOut_ && !transformed_ && !keepCopy) {
    const int level = std::clamp(settings.settingsAlphaLevel, 0, 255);
    const std::uint32_t paper = settings.settingsPaperColor;
    const std::uint8_t paperRgb[3] = {blueOf(paper), greenOf(paper), redOf(paper)};
    const auto paperAlpha = static_cast<std::uint8_t>(level * level / 255);
    const Rect o = clipped(origin_, colour.width(), colour.height());
    for (int y = 0; y < o.height; ++y) {
      std::uint8_t* pc = colour.row(o.y + y) + 3 * o.x;
      std::uint8_t* pa = alpha.row(o.y + y) + o.x;
      for (int x = 0; x < o.width; ++x, pc += 3) {
        for (int k = 0; k < 3; ++k) pc[k] = blend(pc[k], paperRgb[k], static_cast<unsigned>(level));
        pa[x] = paperAlpha;
      }
    }
  }
  layDown(colour, alpha, left_, top_, settings.settingsDrawOn);
}

void FloatingSelection::layDown(PackedBitmap& colour, PackedBitmap& alpha, int left, int top, int drawOn) const {
  const bool onColour = drawOn & 1, onAlpha = drawOn & 2;
  // Laid on both planes, the floating colour is weighed by what the pixel beneath covers.
  const CoverWeights* weights = onColour && onAlpha ? &coverWeights(255) : nullptr;
  const Rect d = clipped({left, top, colour_.width(), colour_.height()}, colour.width(), colour.height());
  for (int y = 0; y < d.height; ++y) {
    const int fy = d.y - top + y, fx = d.x - left;
    const std::uint8_t* fc = colour_.row(fy) + 3 * fx;
    const std::uint8_t* fa = alpha_.row(fy) + fx;
    std::uint8_t* pc = colour.row(d.y + y) + 3 * d.x;
    std::uint8_t* pa = alpha.row(d.y + y) + d.x;
    for (int x = 0; x < d.width; ++x, pc += 3, fc += 3) {
      const std::uint8_t a = fa[x];
      // blend() at weight 0 keeps the old colour and at 255 takes the new one.
      const unsigned w = weights ? (*weights)(a, pa[x]) : a;
      if (onColour && w == 255) pc[0] = fc[0], pc[1] = fc[1], pc[2] = fc[2];
      else if (onColour && w)
        for (int k = 0; k < 3; ++k) pc[k] = blend(pc[k], fc[k], w);
      if (onAlpha) pa[x] = std::max(pa[x], a);
    }
  }
}

std::optional<PicturePlanes> FloatingSelection::preview(const PackedBitmap& colour, const PackedBitmap& alpha,
                                                      int drawOn, Rect shown) const {
  shown = intersected(shown, box());
  if (!planesFit(colour, alpha) || shown.empty()) return {};
  // What shows off the image: the floating pixels themselves.
  const Rect own{shown.x - left_, shown.y - top_, shown.width, shown.height};
  auto c = cropPlane(colour_, own);
  auto a = cropPlane(alpha_, own);
  if (!c || !a) return {};
  PicturePlanes out{std::move(*c), std::move(*a)};
  const Rect under = clipped(shown, colour.width(), colour.height());
  if (under.empty()) return out;
  auto uc = cropPlane(colour, under);
  auto ua = cropPlane(alpha, under);
  if (!uc || !ua) return {};
  layDown(*uc, *ua, left_ - under.x, top_ - under.y, drawOn);
  paste(out.colour, *uc, under.x - shown.x, under.y - shown.y);
  paste(out.alpha, *ua, under.x - shown.x, under.y - shown.y);
  return out;
}

void FloatingSelection::clear(PackedBitmap& colour, PackedBitmap& alpha, std::uint32_t paper) const {
  if (!planesFit(colour, alpha) || origin_.empty() || (moved_ && !cutOut_)) return;
  restoreOrigin(colour, alpha);
  const std::uint8_t paperRgb[3] = {blueOf(paper), greenOf(paper), redOf(paper)};
  const Rect o = clipped(origin_, colour.width(), colour.height());
  for (int y = 0; y < o.height; ++y) {
    const std::uint8_t* cover = originMask_ ? originMask_->row(o.y - origin_.y + y) + (o.x - origin_.x) : nullptr;
    std::uint8_t* pc = colour.row(o.y + y) + 3 * o.x;
    std::uint8_t* pa = alpha.row(o.y + y) + o.x;
    for (int x = 0; x < o.width; ++x, pc += 3) {
      const unsigned m = cover ? cover[x] : 255;
      for (int k = 0; k < 3; ++k) pc[k] = blend(pc[k], paperRgb[k], m);
      pa[x] = blend(pa[x], 0, m);
    }
  }
}

}  // namespace tsl
