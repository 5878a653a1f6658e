#pragma once
// The product family's preference file: read at start-up; Setup writes back only the keys the
// user changed (setup_pages.h).
#include <string_view>

#include "config/preferences.h"
#include "platform/profile_file.h"

namespace tsl {

// The undo table holds 33 records.
inline constexpr std::int32_t kMinUndoLevels = 1;
inline constexpr std::int32_t kMaxUndoLevels = 33;

// Reads every family value into prefs.family (and CreateBackups into prefs). Values whose
// default is "kept" fall back to what prefs holds already. An absent or empty ApplicationPath
// stays empty: it names no folder.
void readFamilySettings(const ProfileFile& file, Preferences& prefs);

// The same on the family file in the data folder.
void loadFamilySettings(Preferences& prefs);

}  // namespace tsl
