#pragma once
// A floating selection: pixels lifted out of the working planes (or pasted) as a colour plane
// (24 bits) and an alpha plane (8 bits), where they came from and where they are now. The
// selector windows only translate the mouse into these calls.
//
// An irregular selection's alpha is the lifted alpha weighted by the outline's coverage, so
// everything that moves or turns the selection (and Copy) sees just the two planes.
#include <optional>
#include <utility>

#include "paint/tool_settings.h"
#include "icon/packed_bitmap.h"
#include "paint/lasso_mask.h"
#include "transform/plane_transform.h"

namespace tsl {

class FloatingSelection {
 public:
  // Crops of both planes over `box`, held to the image; none when nothing of it is inside or
  // memory runs out. A cut-out selection leaves the paper colour behind when it is placed
  // elsewhere.
  static std::optional<FloatingSelection> lift(const PackedBitmap& colour, const PackedBitmap& alpha,
                                               Rect box, bool cutOut);
  // The irregular selector's lift through its coverage mask (of box's size). A cut-out paints
  // the area at once: colour towards the paper colour by the coverage m, alpha max(old, m).
  static std::optional<FloatingSelection> liftThroughMask(PackedBitmap& colour, PackedBitmap& alpha,
                                                          Rect box, const PackedBitmap& mask,
                                                          bool cutOut, std::uint32_t paper);
  // A pasted picture at (0, 0), its planes taken over whole; it has no origin and is always
  // placed. None when the planes do not fit together.
  static std::optional<FloatingSelection> fromPicture(PicturePlanes picture);

  const PackedBitmap& colour() const { return colour_; }
  const PackedBitmap& alpha() const { return alpha_; }

  // Where the selection is now, in image pixels, at its current size.
  Rect box() const { return {left_, top_, colour_.width(), colour_.height()}; }
  // Where it was lifted from; empty for a pasted one.
  Rect origin() const { return origin_; }
  bool cutOut() const { return cutOut_; }
  bool moved() const { return moved_; }
  bool transformed() const { return transformed_; }

  // A drag by (dx, dy) image pixels; the selection may go anywhere, placing clips it.
  void moveBy(int dx, int dy);
  // An arrow key: `step` image pixels (at least 1) along one axis, refused (false) when the
  // selection would leave the image entirely: its right edge left of 0, its left edge right
  // of the width, and likewise up and down.
  bool nudge(int dx, int dy, int step, int imageWidth, int imageHeight);

  // Flips and turns; both planes change or neither does.
  bool transform(PlaneTransform transform);
  // Resampled planes; both must be given and of one size, else nothing changes.
  bool replacePlanes(PackedBitmap colour, PackedBitmap alpha);

  // Puts the selection into the planes when its selector ends. A selection neither moved nor
  // transformed changes nothing (an irregular cut-out gets its pixels back). Otherwise a
  // cut-out's origin becomes the paper colour first, unless `keepCopy` (Shift) or the selection
  // was transformed; then each pixel lays the floating colour down by its alpha a (settings'
  // DrawOn bit 0) and raises the alpha to max(old, a) (bit 1).
  void place(PackedBitmap& colour, PackedBitmap& alpha, const ToolSettings& settings, bool keepCopy) const;

  // What placing shows over `shown` (image pixels, held to box()): the floating pixels laid over
  // the planes' pixels beneath by the DrawOn rules, and the floating pixels alone where the box
  // leaves the image. Only that part is composed, so a picture far larger than the view costs
  // what the view shows. Colour and alpha of the held box's size; none when it is empty or
  // memory runs out.
  std::optional<PicturePlanes> preview(const PackedBitmap& colour, const PackedBitmap& alpha, int drawOn,
                                       Rect shown) const;

  // Clear: the selected pixels become the paper colour with alpha 0 (through the coverage for an
  // irregular selection) and the selection is to be dropped, not placed. A copy that was moved
  // away (not cut out) leaves the image as it is.
  void clear(PackedBitmap& colour, PackedBitmap& alpha, std::uint32_t paper) const;

 private:
  FloatingSelection(PackedBitmap colour, PackedBitmap alpha) : colour_(std::move(colour)), alpha_(std::move(alpha)) {}
  void restoreOrigin(PackedBitmap& colour, PackedBitmap& alpha) const;
  // Lays the floating planes into colour and alpha with their top-left at (left, top), clipped.
  void layDown(PackedBitmap& colour, PackedBitmap& alpha, int left, int top, int drawOn) const;

  PackedBitmap colour_, alpha_;
  int left_ = 0, top_ = 0;
  Rect origin_;
  bool cutOut_ = false, moved_ = false, transformed_ = false;
  // Irregular only: the coverage at the origin and the pixels a cut-out painted over.
  std::optional<PackedBitmap> originMask_, underColour_, underAlpha_;
};


}  // namespace tsl
