#pragma once
// The brush tips of the pen, the soft brush and the eraser: 8-bit grey bitmaps (grey-ramp
// palette) whose values are coverage weights. Both builders read the brush fields of the tool
// settings, each held to its control's range, and paint `brush` on `background`.
#include <cstdint>
#include <optional>
#include <vector>

#include "paint/tool_settings.h"
#include "icon/packed_bitmap.h"

namespace tsl {

enum class TipType { Soft = 0, Hard = 1 };

// (thickness + 4) square: a filled rectangle (Square, or thinner than 3) or ellipse, flattened
// by settingsBrushFlat and, from thickness 3 on, turned by settingsBrushAngle degrees
// counter-clockwise, the tip growing to hold the turned shape. None when memory runs out.
std::optional<PackedBitmap> buildPenTip(const ToolSettings& settings, std::uint8_t background, std::uint8_t brush);

// (thickness + 4) square: Hard is one filled ellipse (Round) or rectangle (Square); Soft is a
// stack of concentric rings brightening from background towards brush (their number follows
// settingsBrushSoftness), smoothed once. Thicknesses below 4 give a filled square either way.
// None when memory runs out.
std::optional<PackedBitmap> buildSoftTip(const ToolSettings& settings, std::uint8_t background, std::uint8_t brush,
                                         TipType type);

// The ramp of a soft tip: n values from `from` towards `to` in steps of a thousandth, the last
// exactly `to`.
std::vector<std::uint8_t> softTipRamp(int n, std::uint8_t from, std::uint8_t to);

// Rings of a soft tip of that thickness and softness.
int softTipRings(int thickness, int softness);

}  // namespace tsl
