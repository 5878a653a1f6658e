#pragma once
// The stroke engine of the pen, the soft brush and the eraser: the tool's tips stamped along the
// mouse's path into the working colour and alpha planes. The three tools differ only in the
// tip they build and the colour they lay down.
#include <cstdint>
#include <optional>
#include <vector>

#include "paint/tool_settings.h"
#include "icon/cover_weights.h"
#include "icon/packed_bitmap.h"
#include "icon/row_view.h"
#include "paint/canvas_picture.h"
#include "paint/segment_walk.h"

namespace tsl {

enum class FreehandTool { Pen, SoftBrush, Eraser };

// Two tips of one shape and size: the colour tip's weights reach the fill opacity (no colour
// stroke is more opaque than that), the alpha tip's reach 255.
struct FreehandTips {
  PackedBitmap colour;
  PackedBitmap alpha;
};

// The pen builds pen tips; the soft brush and the eraser build soft tips of the brush type.
// None when memory runs out.
std::optional<FreehandTips> buildFreehandTips(FreehandTool tool, const ToolSettings& settings);

// What a stroke lays down, taken from the settings when it begins.
struct StrokePaint {
  std::uint32_t colour = 0;  // 0x00BBGGRR
  std::uint8_t alphaLevel = 255;
  bool onColour = true, onAlpha = true;
};

// The paint colour, or the paper colour for the eraser; the planes the draw-on setting names.
StrokePaint strokePaint(FreehandTool tool, const ToolSettings& settings);

// The colour the right button picks: the colour plane's pixel, none outside the image.
std::optional<std::uint32_t> pickedColour(const PackedBitmap& colour, Point at);

// One stroke, from the press to the release. It keeps the colour plane as it was when the
// stroke began and, per pixel, the largest colour weight the stroke has given it: a colour
// pixel ends at that weight measured from its starting colour, however often it is painted
// over. Alpha builds up where dabs overlap. Drawing on both planes, the colour weight is
// weighed by the alpha the pixel had when the stroke began (coverWeight()).
class Stroke {
 public:
  // The stroke buffers for planes of 24 (colour) and 8 (alpha) bits of one size. None when
  // they cannot be allocated, or when the planes or the tips do not fit together.
  static std::optional<Stroke> begin(const PackedBitmap& colour, const PackedBitmap& alpha,
                                     const FreehandTips& tips, StrokePaint paint);

  // One dab whose tip's top left is at `at` minus half the tip's size. Nothing outside the
  // image is written. Returns the image pixels it may have changed: the tip's box held to the
  // image, 0 x 0 when that is empty or the planes are no longer the size the stroke began on.
  Rect dab(PackedBitmap& colour, PackedBitmap& alpha, Point at);

  // A dab at every point of the walk from `from` to `to`, both ends included; `onDab` gets
  // each dab's box as soon as it is stamped.
  template <typename OnDab>
  void segment(PackedBitmap& colour, PackedBitmap& alpha, Point from, Point to, OnDab&& onDab) {
    walkSegment(from, to, [&](Point p) { onDab(dab(colour, alpha, p)); });
  }

  int tipWidth() const { return tipWidth_; }
  int tipHeight() const { return tipHeight_; }

 private:
  // The run of a tip row whose weights are not 0: weight 0 changes nothing.
  struct Run {
    int first = 0, end = 0;
  };

  Stroke() = default;
  void stampAlpha(Plane<std::uint8_t> alpha, int left, int top, Rect box) const;
  void stampColour(Plane<std::uint8_t> colour, int left, int top, Rect box);

  StrokePaint paint_;
  int width_ = 0, height_ = 0;
  int tipWidth_ = 0, tipHeight_ = 0;
  std::vector<std::uint8_t> colourTip_, alphaTip_;  // top row first, tipWidth_ per row
  std::vector<Run> colourRuns_, alphaRuns_;
  std::vector<std::uint8_t> coverage_;     // the largest colour weight per pixel, top row first
  std::vector<std::uint8_t> startColour_;  // the colour plane when the stroke began, top row first
  // Drawing on both planes: the alpha plane when the stroke began, which weighs its colour.
  std::vector<std::uint8_t> startAlpha_;
  const CoverWeights* weights_ = nullptr;
};

}  // namespace tsl
