#pragma once
// The flood fill in two steps: gather the connected region around a pixel into a coverage mask
// (searched on the colour or the alpha plane), then compose: soften the mask if asked and blend
// the fill into the colour plane, the alpha plane or both.
#include <cstdint>
#include <optional>

#include "paint/tool_settings.h"
#include "icon/packed_bitmap.h"

namespace tsl {

// The region search's starting room for pending spans (the preference FloodFillStackSize, held
// to this range); it grows as a region needs, so every region is filled whole.
inline constexpr int kMinFillStack = 512;
inline constexpr int kMaxFillStack = 16384;
int fillStackCapacity(int setting);

// Per channel, a value matches another when they differ by strictly less than the channel's
// tolerance; a tolerance of 0 is read as 1, so it matches equal values. The alpha plane is
// compared in the red channel alone.
struct FillTolerance {
  int red = 0, green = 0, blue = 0;
  friend bool operator==(const FillTolerance&, const FillTolerance&) = default;
};
FillTolerance fillTolerance(const ToolSettings& settings);
bool withinTolerance(PixelValue p, PixelValue q, const FillTolerance& tolerance);

enum class FillButton { Left, Right, Middle };

// What one press fills with. `reference` is compared on the reference plane (a colour, or the
// alpha level on the alpha plane); the colour plane always goes towards the colour of the
// button, the alpha plane towards the alpha level.
struct FillValues {
  bool alphaReference = false;
  PixelValue reference = 0;
  PixelValue colour = 0;  // 0x00BBGGRR
  std::uint8_t alpha = 255;
};
FillValues chooseFillValues(const ToolSettings& settings, FillButton button, bool shift);

// Step 1: the region of pixels connected to (x, y) whose values match the seed's, found on
// `reference` (the 24-bit colour or 8-bit alpha plane) by the span-based seed fill, as an 8-bit
// mask holding `maskValue` on the region and 0 elsewhere; the mask keeps the search from coming
// back to a pixel, so a seed already like the fill value fills as any other. The mask stays
// empty when the seed lies outside. None when the plane has another depth or memory runs out.
std::optional<PackedBitmap> gatherFillRegion(const PackedBitmap& reference, int x, int y,
                                             const FillTolerance& tolerance, std::uint8_t maskValue,
                                             int stackCapacity);

// Step 2: optionally softens the mask, then blends each pixel by its mask weight: the colour
// plane (drawOn bit 0) towards `colour`, the alpha plane (bit 1) towards `alpha`. False, with
// both planes unchanged, when the planes and the mask do not fit together or memory runs out.
struct FillComposition {
  bool smooth = false;
  int drawOn = 3;
  PixelValue colour = 0;
  std::uint8_t alpha = 255;
};
bool composeFill(PackedBitmap& colour, PackedBitmap& alpha, PackedBitmap mask, const FillComposition& composition);

enum class FillOutcome { Outside, Filled, Failed };
// One press at image pixel (x, y) with the current settings and the preference
// FloodFillStackSize: both steps. Failed leaves the planes unchanged.
FillOutcome floodFill(PackedBitmap& colour, PackedBitmap& alpha, const ToolSettings& settings, int stackSize,
                      int x, int y, FillButton button, bool shift);

}  // namespace tsl
