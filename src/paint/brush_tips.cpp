#include "paint/brush_tips.h"

#include <algorithm>
#include <new>

#include "paint/filled_shapes.h"
#include "paint/smoothing_filter.h"
#include "transform/flip_rotate.h"

namespace tsl {
namespace {

// The settings file may hold any number: a tip is only ever built from values in range.
struct BrushFields {
  int thickness, flat, angle, square, softness;
};

BrushFields brushFields(const ToolSettings& s) {
  return {std::clamp(s.settingsBrushThickness, 1, 64), std::clamp(s.settingsBrushFlat, 0, 60),
          std::clamp(s.settingsBrushAngle, 0, 359), std::clamp(s.settingsBrushShape, 0, 1),
          std::clamp(s.settingsBrushSoftness, 1, 100)};
}

std::optional<PackedBitmap> blankTip(int side, std::uint8_t background) {
  auto tip = PackedBitmap::create(side, side, standardPalette(8), 8);
  if (tip)
    for (int y = 0; y < side; ++y) std::fill_n(tip->row(y), side, background);
  return tip;
}

}  // namespace

std::vector<std::uint8_t> softTipRamp(int n, std::uint8_t from, std::uint8_t to) {
  std::vector<std::uint8_t> ramp(static_cast<std::size_t>(std::max(n, 0)));
  if (n <= 0) return ramp;
  const int step = (to - from) * 1000 / n;  // truncated towards zero, either direction
  for (int i = 0; i < n; ++i) ramp[i] = static_cast<std::uint8_t>((from * 1000 + i * step) / 1000);
  ramp.back() = to;
  return ramp;
}

int softTipRings(int thickness, int softness) {
  const int r = thickness / 2;
  const int k = 101 - softness;
  int core = std::max(1, r * k / 100);
  if (core >= r - 1) core = r - 1;
  const int s = std::min(thickness, 8);
  return r - core >= s ? r - core : s;
}

std::optional<PackedBitmap> buildPenTip(const ToolSettings& settings, std::uint8_t background, std::uint8_t brush) {
  const BrushFields f = brushFields(settings);
  const int w = f.thickness + 4;
  auto tip = blankTip(w, background);
  if (!tip) return std::nullopt;
  const int h = w - 1;
  const int hf = std::max(1, h * (100 - f.flat) / 100);
  const int off = (h - hf) / 2;
  if (f.square || f.thickness < 3)
    fillRectangle(*tip, 2, off + 2, w - 1, hf + off, brush);
  else
    fillEllipse(*tip, 2, off + 2, w - 1, hf + off, brush);
  // A round tip that is not flattened looks the same at every angle.
  if (f.thickness > 2 && !(f.square == 0 && f.flat == 0))
    return rotate(*tip, static_cast<float>(f.angle), background, false);
  return tip;
}

std::optional<PackedBitmap> buildSoftTip(const ToolSettings& settings, std::uint8_t background, std::uint8_t brush,
                                         TipType type) {
  const BrushFields f = brushFields(settings);
  const int w = f.thickness + 4;
  auto tip = blankTip(w, background);
  if (!tip) return std::nullopt;
  if (f.thickness < 4) {
    fillRectangle(*tip, 2, 2, w - 1, w - 1, brush);
    return tip;
  }
  if (type == TipType::Hard) {
    if (f.square)
      fillRectangle(*tip, 2, 2, w - 1, w - 1, brush);
    else
      fillEllipse(*tip, 2, 2, w - 1, w - 1, brush);
    return tip;
  }
  const int n = softTipRings(f.thickness, f.softness);
  const std::vector<std::uint8_t> ramp = softTipRamp(n, background, brush);
  for (int i = 0; i < n; ++i) {
    if (f.square)
      fillRoundRectangle(*tip, i + 2, i + 2, w - 1 - i, w - 1 - i, i + 1, i + 1, ramp[i]);
    else
      fillEllipse(*tip, i + 2, i + 2, w - 1 - i, w - 1 - i, ramp[i]);
  }
  tip->row(w / 2)[w / 2] = brush;
  try {
    smooth(*tip, kSmoothTip);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return tip;
}

}  // namespace tsl
