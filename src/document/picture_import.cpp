#include "document/picture_import.h"

#include <algorithm>

#include "icon/png_codec.h"
#include "icon/resolution_table.h"
#include "platform/atomic_file.h"
#include "transform/resample.h"

namespace tsl {

std::optional<PackedBitmap> fitPictureToSide(const PackedBitmap& picture, int side) {
  std::optional<PackedBitmap> source32;
  const PackedBitmap* source = &picture;
  if (picture.bitCount() != 32) {
    source32 = to32Bits(picture);
    if (!source32) return std::nullopt;
    source = &*source32;
  }
  if (source->width() == side && source->height() == side) return *source;
  const FittedSize fitted = fitProportionally(source->width(), source->height(), side, side);
  const int w = std::clamp(fitted.width, 1, side), h = std::clamp(fitted.height, 1, side);
  auto scaled = resampleAlphaWeighted(*source, w, h, 0);
  if (!scaled) return std::nullopt;
  if (w == side && h == side) return scaled;
  auto out = PackedBitmap::create(side, side, 32);  // transparent black
  if (!out) return std::nullopt;
  const int left = (side - w) / 2, top = (side - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out->setPixel(left + x, top + y, scaled->pixel(x, y));
  return out;
}

SizesImport planSizesImport(std::span<const PackedBitmap> pictures, const IconDocument& current) {
  SizesImport plan;
  BuildOutcome built = buildIconDocument(pictures, BuildOptions{});
  for (int row = 0; row < kSlotCount; ++row) {
    if (!built.document.occupied(row)) continue;
    if (!built.sources[row].resampled) {
      if (current.occupied(row)) plan.replacing.push_back(row);
      plan.exact.push_back({row, std::move(built.document.slots[row])});
    } else if (!current.occupied(row)) {
      plan.completing.push_back({row, std::move(built.document.slots[row])});
    }
  }
  return plan;
}

std::string rowsText(const std::vector<int>& rows) {
  std::string out = "the ";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += i + 1 == rows.size() ? " and " : ", ";
    const ResolutionSlot& s = kResolutionSlots[static_cast<std::size_t>(rows[i])];
    out += std::to_string(s.width) + " x " + std::to_string(s.height);
  }
  return out + (rows.size() == 1 ? " image" : " images");
}

std::string exportName(const std::filesystem::path& icon, int width, int height) {
  return icon.stem().string() + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

GraphicError exportPng(const IconImage& image, const std::filesystem::path& out) {
  const auto png = encodePng(image.colourBitmap());
  if (!png) return GraphicError::MemoryError;
  return writeFileAtomically(out, *png) == AtomicWriteResult::Ok ? GraphicError::Ok : GraphicError::ErrorWritingFile;
}

}  // namespace tsl
