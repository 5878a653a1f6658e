#pragma once
// The program's own settings file: read once at start-up, written once at close.
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "config/preferences.h"

namespace tsl {

// Reading stops here; a genuine file is a few kilobytes.
inline constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;

// Applies every recognised line of a settings file's text to `prefs`; anything else is
// ignored, so any bytes at all leave a usable record.
void applySettingsText(std::string_view text, Preferences& prefs);

// The whole file as it is written, stamped with `now` in local time.
std::string formatSettingsText(const Preferences& prefs, std::time_t now);

// A missing or unreadable file leaves `prefs` as it is.
void loadSettings(Preferences& prefs, const std::filesystem::path& file);

// Creates the folder when missing and replaces the file only once the new one is complete.
// False when nothing was written; callers carry on silently either way.
bool saveSettings(const Preferences& prefs, const std::filesystem::path& file);

// The same on the settings file in the data folder.
void loadSettings(Preferences& prefs);
bool saveSettings(const Preferences& prefs);

}  // namespace tsl
