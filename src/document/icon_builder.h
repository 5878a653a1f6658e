#pragma once
// Making an icon document from pictures: standard square sizes go into their slots, the
// remaining wanted sizes are resampled from the best picture at hand.
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "icon/graphic_error.h"
#include "icon/packed_bitmap.h"
#include "icon/resolution_table.h"

namespace tsl {

struct BuildOptions {
  int filter = 0;          // index into the resampling filters; 0 chooses by scale
  std::vector<int> sizes;  // sides to make when missing; empty means every slot
  // Resample colour and alpha independently, as the editor does; otherwise colour is
  // weighted by alpha so transparent pixels lend no colour to the edges.
  bool straightAlpha = false;
};

// Where a slot's image came from.
struct SlotSource {
  int width = 0, height = 0;  // the picture it was taken or resampled from; 0 when empty
  bool resampled = false;
  int picture = -1;  // that picture's place in the input
};

struct BuildOutcome {
  IconDocument document;
  std::array<SlotSource, kSlotCount> sources;
  std::vector<int> failedSizes;  // wanted but not made (no picture, or out of memory)
};

// Pictures in input order (any depth; below 32 bits counts as opaque). A square picture of
// a slot's size fills that slot, a later one replacing an earlier one. Each wanted size still
// empty is resampled from the smallest picture at least that large in both directions, else
// from the largest one; a picture that is not square keeps its shape, its longer side filling
// the size, centred on transparency.
BuildOutcome buildIconDocument(std::span<const PackedBitmap> pictures, const BuildOptions& options);

struct LoadedPictures {
  GraphicError error = GraphicError::Ok;
  std::vector<PackedBitmap> pictures;
  int skipped = 0;  // icon entries that could not be decoded
};

// The picture of a PNG file: ErrorOpeningFile, or CorruptedFile for anything that does not
// decode (another format included).
std::optional<PackedBitmap> loadPngPicture(const std::filesystem::path& path, GraphicError& error);

// A PNG file gives one picture; an icon or cursor file each of its images, in file order,
// lower depths promoted to 32 bits with alpha from their masks.
LoadedPictures loadPictures(const std::filesystem::path& path);

// "256,48,16": standard sides only, no repeats; none otherwise.
std::optional<std::vector<int>> parseSizeList(std::string_view text);

}  // namespace tsl
