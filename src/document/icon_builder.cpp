#include "document/icon_builder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "icon/picture_limits.h"
#include "icon/ico_layout.h"
#include "icon/ico_reader.h"
#include "icon/icon_image.h"
#include "icon/icon_sinks.h"
#include "icon/png_codec.h"
#include "platform/small_file.h"
#include "transform/resample.h"

namespace tsl {

namespace {

bool isSlotSide(int side) { return slotLookup(side, side, 32) >= 0; }

std::int64_t areaOf(const PackedBitmap& b) { return std::int64_t{b.width()} * b.height(); }

// The picture to scale to `side`: the smallest at least that large, else the largest; a
// later picture wins a tie.
const PackedBitmap* sourceFor(int side, const std::vector<const PackedBitmap*>& candidates) {
  const PackedBitmap* smallestLarger = nullptr;
  const PackedBitmap* largest = nullptr;
  for (const PackedBitmap* p : candidates) {
    if (p->width() >= side && p->height() >= side &&
        (!smallestLarger || areaOf(*p) <= areaOf(*smallestLarger)))
      smallestLarger = p;
    if (!largest || areaOf(*p) >= areaOf(*largest)) largest = p;
  }
  return smallestLarger ? smallestLarger : largest;
}

}  // namespace

BuildOutcome buildIconDocument(std::span<const PackedBitmap> pictures, const BuildOptions& options) {
  BuildOutcome out;
  // Everything in 32 bits first, so slots and resampling see one form; 32-bit pictures are
  // used where they are.
  std::vector<PackedBitmap> converted;
  converted.reserve(pictures.size());  // never reallocated: `all` points into it
  std::vector<const PackedBitmap*> all;
  std::vector<std::pair<const PackedBitmap*, int>> places;  // each picture's place in the input
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const PackedBitmap& p = pictures[i];
    if (p.bitCount() == 32) {
      all.push_back(&p);
    } else if (auto c = to32Bits(p)) {
      converted.push_back(std::move(*c));
      all.push_back(&converted.back());
    } else {
      continue;
    }
    places.emplace_back(all.back(), static_cast<int>(i));
  }
  const auto placeOf = [&places](const PackedBitmap* p) {
    for (const auto& [picture, place] : places)
      if (picture == p) return place;
    return -1;
  };

  std::array<const PackedBitmap*, kSlotCount> inSlot{};
  std::vector<const PackedBitmap*> others;
  for (const PackedBitmap* p : all) {
    const int slot = p->width() == p->height() ? slotLookup(p->width(), p->height(), 32) : -1;
    if (slot >= 0) inSlot[slot] = p;
    else others.push_back(p);
  }
  std::vector<const PackedBitmap*> candidates = others;
  for (int i = 0; i < kSlotCount; ++i) {
    if (!inSlot[i]) continue;
    candidates.push_back(inSlot[i]);
    out.document.slots[i] = IconImage::fromBitmap32(*inSlot[i]);
    if (out.document.occupied(i)) out.sources[i] = {inSlot[i]->width(), inSlot[i]->height(), false, placeOf(inSlot[i])};
  }

  std::vector<int> wanted = options.sizes;
  if (wanted.empty())
    for (const auto& s : kResolutionSlots) wanted.push_back(s.width);
  const int largest = *std::max_element(wanted.begin(), wanted.end());

  // One weighted copy per source picture, whatever the number of sizes made from it.
  std::vector<std::pair<const PackedBitmap*, AlphaWeightedResampler>> weighted;
  const auto weightedFrom = [&](const PackedBitmap* source) -> AlphaWeightedResampler& {
    for (auto& [picture, resampler] : weighted)
      if (picture == source) return resampler;
    return weighted.emplace_back(source, AlphaWeightedResampler(*source, largest)).second;
  };
  for (int side : wanted) {
    const int slot = slotLookup(side, side, 32);
    if (slot < 0 || out.document.occupied(slot)) continue;
    const PackedBitmap* source = sourceFor(side, candidates);
    std::optional<PackedBitmap> scaled;
    if (source) {
      // A picture that is not square keeps its shape: its longer side fills the size, centred.
      const FittedSize fit = fitProportionally(source->width(), source->height(), side, side);
      const int w = std::clamp(fit.width, 1, side), h = std::clamp(fit.height, 1, side);
      scaled = options.straightAlpha ? resample(*source, w, h, options.filter)
                                     : weightedFrom(source).resample(w, h, options.filter);
      if (scaled) scaled = centredOnTransparency(*scaled, side);
    }
    if (scaled) out.document.slots[slot] = IconImage::fromBitmap32(*scaled);
    if (out.document.occupied(slot)) out.sources[slot] = {source->width(), source->height(), true, placeOf(source)};
    if (!out.document.occupied(slot)) out.failedSizes.push_back(side);
  }
  return out;
}

namespace {

}  // namespace

std::optional<PackedBitmap> loadPngPicture(const std::filesystem::path& path, GraphicError& error) {
  const auto bytes = readWholeFile(path);
  if (!bytes) {
    error = GraphicError::ErrorOpeningFile;
    return std::nullopt;
  }
  if (pictureTooLarge(*bytes)) {  // judged from the header: nothing is decoded
    error = GraphicError::PictureTooLarge;
    return std::nullopt;
  }
  auto picture = ico::startsAsPng(*bytes) ? decodePng(*bytes) : std::nullopt;
  error = picture ? GraphicError::Ok : GraphicError::CorruptedFile;
  return picture;
}

LoadedPictures loadPictures(const std::filesystem::path& path) {
  LoadedPictures out;
  const auto bytes = readWholeFile(path);
  if (!bytes) {
    out.error = GraphicError::ErrorOpeningFile;
    return out;
  }
  // A picture may be far larger than a PNG entry of an icon is allowed to be.
  if (ico::startsAsPng(*bytes)) {
    if (pictureTooLarge(*bytes)) {
      out.error = GraphicError::PictureTooLarge;
      return out;
    }
    auto picture = decodePng(*bytes);
    if (picture) out.pictures.push_back(std::move(*picture));
    else out.error = GraphicError::CorruptedFile;
    return out;
  }

  int possible = 0;
  out.error = readIconBytes(*bytes, [&](const IconImage& record) {
    PackedBitmap colour = record.colourBitmap();
    if (record.depth() == 32 && colour.bitCount() == 32) {
      out.pictures.push_back(std::move(colour));
      return true;
    }
    auto promoted = promotedRecord(record);
    if (!promoted) return false;
    out.pictures.push_back(promoted->colourBitmap());
    return true;
  }, &possible);
  if (out.error == GraphicError::Ok) out.skipped = possible - static_cast<int>(out.pictures.size());
  return out;
}

std::optional<std::vector<int>> parseSizeList(std::string_view text) {
  std::vector<int> sides;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    int side = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), side);
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || !isSlotSide(side) ||
        std::find(sides.begin(), sides.end(), side) != sides.end())
      return std::nullopt;
    sides.push_back(side);
    if (comma == std::string_view::npos) return sides;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace tsl
