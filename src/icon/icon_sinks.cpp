/*
 * Loads an icon or cursor file into a document of fixed slots, in two passes over the same bytes
 * held in memory. The first pass stores each decoded image in the slot its size and depth select.
 * When some size has only lower-depth images, the caller's answer decides whether a second pass
 * converts them to 32 bits for the still-empty slots. A per-slot table records which file entry
 * filled each slot, and entries absent from it go to the document's others.
 */
#include "icon/icon_sinks.h"

#include <algorithm>
#include <array>

#include "icon/ico_layout.h"
#include "icon/ico_reader.h"
#include "platform/small_file.h"

namespace tsl {

bool storeImage(IconDocument& doc, const IconImage& record) { return storeImage(doc, IconImage(record)); }

bool storeImage(IconDocument& doc, IconImage&& record) {
  const int slot = slotLookup(record.width(), record.height(), record.depth());
  if (slot < 0) return false;
  // A filled slot is overwritten, so the last entry of a size in the file wins.
  doc.slots[slot] = std::move(record);
  return true;
}

std::optional<IconImage> promotedRecord(const IconImage& record) {
  PackedBitmap colour = record.colourBitmap();
  // Depths 24 and 32 keep their colour bitmap; below 24, to24Bits reads a 1-bit image as black and
  // white whatever its palette.
  if (record.depth() < 24) {
    auto converted = to24Bits(colour);
    if (!converted) return {};
    colour = std::move(*converted);
  }
  auto alpha = PackedBitmap::create(record.width(), record.height(), standardPalette(8), 8);
  if (!alpha) return {};
  const auto mask = record.maskBitmap();
  for (int y = 0; y < alpha->height(); ++y) {
    std::uint8_t* row = alpha->row(y);
    // A set mask bit gives alpha 0; a clear bit, or no mask at all, gives 255.
    for (int x = 0; x < alpha->width(); ++x) row[x] = mask && mask->pixel(x, y) == 1 ? 0 : 255;
  }
  auto promoted = IconImage::build(colour, &*alpha, nullptr, record.width(), record.height(), 32, record.reserved());
  if (promoted) promoted->keepTraitsOf(record);
  return promoted;
}

bool promoteImage(IconDocument& doc, const IconImage& record) {
  const int slot = slotLookup(record.width(), record.height(), 32);
  // Unlike storeImage, the first lower-depth image of a size wins, because a later one finds the
  // slot occupied.
  if (slot < 0 || doc.occupied(slot)) return false;
  auto promoted = promotedRecord(record);
  if (!promoted) return false;
  doc.slots[slot] = std::move(*promoted);
  return true;
}

LoadOutcome loadIconDocument(const std::filesystem::path& path, IconDocument& doc,
                             const PromoteQuestion& askPromote) {
  LoadOutcome out;
  doc.clear();
  auto bytes = readWholeFile(path);
  if (!bytes) {
    out.error = GraphicError::ErrorOpeningFile;
    return out;
  }
  // Shared so that each foreign entry can keep pointing into the file bytes after the load
  // returns.
  const auto file = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
  // The observer sees each entry before it is decoded; the sink follows only when it decoded.
  std::vector<IconEntryInfo> entries;
  std::vector<bool> decoded;
  std::array<int, kSlotCount> from;  // the entry each slot holds
  from.fill(-1);
  std::array<bool, kSlotCount> promotable{};
  const auto observe = [&](const IconEntryInfo& info) {
    entries.push_back(info);
    decoded.push_back(false);
  };
  out.error = readIconBytes(
      *file,
      [&](IconImage& r) {
        decoded.back() = true;
        entries.back().width = r.width(), entries.back().height = r.height();  // the image's own size
        const int sized = slotLookup(r.width(), r.height(), 32);
        // Only notes that promotion could fill this size; whether it is needed is decided after
        // the pass, once 32-bit images have had their turn.
        if (sized >= 0 && r.depth() != 32) promotable[sized] = true;
        if (!storeImage(doc, std::move(r))) return false;
        // When a later entry of the same size replaces this one, this index is overwritten and the
        // earlier entry ends up among the others.
        from[sized] = entries.back().index;
        return true;
      },
      &out.possible, &out.read, observe);
  if (out.error != GraphicError::Ok) return out;
  // Only the first entry's cursor flag decides the document's kind.
  if (!entries.empty() && entries.front().cursor) doc.kind = DocumentKind::Cursor;
  bool promotionHelps = false;
  for (int slot = 0; slot < kSlotCount; ++slot) promotionHelps |= promotable[slot] && !doc.occupied(slot);
  if (promotionHelps) {
    // Set even when no callback is given; then no second pass runs.
    out.asked = true;
    if (askPromote && askPromote(out.read, out.possible)) {
      // The observer sets index just before the sink sees the same entry, so each slot records the
      // entry it was promoted from; the second pass's result is not kept.
      int index = -1;
      readIconBytes(
          *file,
          [&](const IconImage& r) {
            const int slot = slotLookup(r.width(), r.height(), 32);
            if (!promoteImage(doc, r)) return false;
            from[slot] = index;
            return true;
          },
          nullptr, nullptr, [&](const IconEntryInfo& info) { index = info.index; });
    }
  }
  // What no slot keeps stays with the document, so that a save can write it back. A bare PNG
  // file has no directory to keep.
  if (ico::startsAsPng(*file)) return out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const IconEntryInfo& e = entries[i];
    // Entries that fill a slot are skipped; replaced, slotless and undecodable entries are all
    // kept.
    if (std::find(from.begin(), from.end(), e.index) != from.end()) continue;
    ForeignEntry other;
    other.width = e.width, other.height = e.height, other.bits = e.declaredBits;
    other.png = e.png;
    other.unreadable = !decoded[i];
    const std::size_t at = ico::entryPosition(static_cast<std::size_t>(e.index));
    if (at + ico::kEntrySize <= file->size()) std::copy_n(file->data() + at, ico::kEntrySize, other.directory.begin());
    other.file = file;
    // Both are clamped to the file: with 1000 bytes, an entry at 900 claiming 400 keeps 100, and
    // one at 1200 gets offset 1000 and size 0.
    other.offset = std::min<std::size_t>(e.offset, file->size());
    other.size = std::min<std::size_t>(e.bytesInResource, file->size() - other.offset);
    doc.others.push_back(std::move(other));
  }
  return out;
}

}  // namespace tsl
