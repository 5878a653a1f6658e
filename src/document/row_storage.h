#pragma once
// How each row's entry is stored in the file, as Save as shows and chooses it, and the presets
// (the compression choices) that fill such a choice.
#include <array>
#include <optional>

#include "icon/ico_writer.h"
#include "icon/resolution_table.h"

namespace tsl {

// None for an empty row.
using RowStorage = std::array<std::optional<EntryStorage>, kSlotCount>;

RowStorage storageOf(const IconDocument& icon);
// What the preset `png` gives each row `rows` holds.
RowStorage presetStorage(const RowStorage& rows, PngEntries png);
// The compression choice (kUncompressed, kPngFor256Only, kPngForEverySize) whose preset gives
// exactly this storage, the first that does; none when only a choice per size does.
std::optional<int> presetOf(const RowStorage& rows);
// Every row of `icon` stored as `rows` says (a row it leaves out keeps its storage).
void applyStorage(IconDocument& icon, const RowStorage& rows);
// Every row stored as the preset `png` gives for its size: an icon made afresh.
inline void storeRowsAs(IconDocument& icon, PngEntries png) { applyStorage(icon, presetStorage(storageOf(icon), png)); }

}  // namespace tsl
