#include "icon/icon_sinks.h"

#include <algorithm>
#include <array>

#include "icon/ico_reader.h"

namespace tsl {

bool storeImage(IconDocument& doc, const IconImage& record) { return storeImage(doc, IconImage(record)); }

bool storeImage(IconDocument& doc, IconImage&& record) {
  const int slot = slotLookup(record.width(), record.height(), record.depth());
  if (slot < 0) return false;
  doc.slots[slot] = std::move(record);
  return true;
}

std::optional<IconImage> promotedRecord(const IconImage& record) {
  PackedBitmap colour = record.colourBitmap();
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
    for (int x = 0; x < alpha->width(); ++x) row[x] = mask && mask->pixel(x, y) == 1 ? 0 : 255;
  }
  auto promoted = IconImage::build(colour, &*alpha, nullptr, record.width(), record.height(), 32, record.reserved());
  if (promoted) promoted->setStorage(record.storage());
  return promoted;
}

bool promoteImage(IconDocument& doc, const IconImage& record) {
  const int slot = slotLookup(record.width(), record.height(), 32);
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
  // The observer sees each entry before it is decoded; the sink follows only when it decoded.
  IconEntryInfo entry;
  bool pending = false;
  std::array<bool, kSlotCount> promotable{};
  auto leaveOut = [&](LeftOutEntry e) {
    if (std::find(out.leftOut.begin(), out.leftOut.end(), e) == out.leftOut.end()) out.leftOut.push_back(e);
  };
  auto settle = [&] {
    if (pending) leaveOut({entry.width, entry.height, true});
    pending = false;
  };
  out.error = readIconFile(
      path,
      [&](IconImage& r) {
        pending = false;
        const int sized = slotLookup(r.width(), r.height(), 32);
        if (sized < 0) leaveOut({r.width(), r.height(), false});
        else if (r.depth() != 32) promotable[sized] = true;
        return storeImage(doc, std::move(r));
      },
      &out.possible, &out.read,
      [&](const IconEntryInfo& info) {
        settle();
        entry = info;
        pending = true;
      });
  settle();
  if (out.error != GraphicError::Ok) return out;
  bool promotionHelps = false;
  for (int slot = 0; slot < kSlotCount; ++slot) promotionHelps |= promotable[slot] && !doc.occupied(slot);
  if (promotionHelps) {
    out.asked = true;
    if (askPromote && askPromote(out.read, out.possible))
      readIconFile(path, [&](const IconImage& r) { return promoteImage(doc, r); });
  }
  return out;
}

}  // namespace tsl
