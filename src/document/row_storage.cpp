#include "document/row_storage.h"

#include "config/setting_ranges.h"

namespace tsl {

RowStorage storageOf(const IconDocument& icon) {
  RowStorage rows;
  for (int row = 0; row < kSlotCount; ++row)
    if (icon.occupied(row)) rows[static_cast<std::size_t>(row)] = icon.slots[static_cast<std::size_t>(row)]->storage();
  return rows;
}

RowStorage presetStorage(const RowStorage& rows, PngEntries png) {
  RowStorage out;
  for (int row = 0; row < kSlotCount; ++row) {
    const ResolutionSlot& slot = kResolutionSlots[static_cast<std::size_t>(row)];
    if (rows[static_cast<std::size_t>(row)]) out[static_cast<std::size_t>(row)] = storageFor(png, slot.width, slot.height);
  }
  return out;
}

std::optional<int> presetOf(const RowStorage& rows) {
  for (const int choice : {kUncompressed, kPngFor256Only, kPngForEverySize})
    if (presetStorage(rows, pngEntriesOf(choice)) == rows) return choice;
  return std::nullopt;
}

void applyStorage(IconDocument& icon, const RowStorage& rows) {
  for (int row = 0; row < kSlotCount; ++row)
    if (icon.occupied(row) && rows[static_cast<std::size_t>(row)])
      icon.slots[static_cast<std::size_t>(row)]->setStorage(*rows[static_cast<std::size_t>(row)]);
}

}  // namespace tsl
